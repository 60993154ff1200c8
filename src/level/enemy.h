// Enemy: one enemy of a group standing in a level. It waits until the bear touches it, then its
// whole group runs at the bear; in the fight it hits when the bear's side asks, takes damage,
// can be frozen for two of its turns, shows its health and shield bars and dies.
//
// Per-object state; the parts it drives (model, mesh, bone, bars, sounds) are found below its
// own object at creation and held as weak references.
#pragma once

#include "level/enemy_stat.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class Animator;
class AudioSource;
class CanvasGroup;
class Image;
class Renderer;
}  // namespace platform

class Enemy : public platform::ComponentOf<Enemy> {
public:
    static constexpr const char* kTypeName = "Enemy";
    static void describe(platform::TypeBuilder<Enemy>& t);

    unsigned hooks() const override { return platform::kHookFixedStep | platform::kHookTrigger; }
    void onCreate() override;
    void onFixedStep(float dt) override;
    void onTriggerEnter(platform::Object& other) override;

    EnemyType type = EnemyType::Farmer;
    bool isRun = false;
    bool isFight = false;
    float rotationY = 0;
    platform::Ref<platform::Object> model;
    // The skinned mesh "model/mesh"; its own material instance carries this enemy's tint.
    platform::Ref<platform::Renderer> modelMaterial;
    platform::Ref<platform::Object> ice;
    platform::Ref<platform::Object> mainBone;
    platform::Ref<platform::Object> canvas;
    platform::Ref<platform::Animator> animator;
    int maxHealth = 0;
    int health = 0;
    int maxShield = 0;
    int shield = 0;
    int damageMin = 0;
    int damageMax = 0;
    float tmpHealth = 0;
    platform::Ref<platform::Image> imgHealth;
    float tmpShield = 0;
    platform::Ref<platform::Image> imgShield;
    bool isDie = false;
    bool fIsHit = false;
    float fHitTimer = 0;
    bool fIsHitDamage = false;
    bool isTaking = false;
    float takingTimer = 0;
    bool isFrozen = false;
    bool isUnfrozen = false;
    int frozenSteps = 0;
    platform::Ref<platform::AudioSource> aDeath;
    platform::Ref<platform::AudioSource> aRun;
    platform::Ref<platform::AudioSource> aTrigger;
    platform::Ref<platform::AudioSource> aTake;

    void refreshStats();
    void run();
    void calcRotation(float angle);
    void updateUI();
    void taking();
    void freeze(platform::Object& iceTmp);
    void unfreeze();
    void fight();
    void damage(int power, bool needAnim, bool onlyHealth);
    void fightHit();
    void fightHitDamage();
    void fightHitEnd();
    void die();
    // The enemy's tint: sets the colour of its own material instance (no other enemy changes).
    void setModelColor(platform::Color color);
    void setAnimatorFlag(const char* name, bool value);

private:
    void faceBear();
};
