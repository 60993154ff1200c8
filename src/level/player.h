// Player: the bear in a level. Its set-up and run along the level's path with the trailing
// camera, the fight turns against a group, its actions (hit, drink, three skills), its vitals and
// heads-up display, and target selection by touch or click.
//
// The game's state of the bear is class-level and survives from level to level; start() rebinds
// every reference to the newly loaded level and resets what a level needs. One component instance,
// on the level's "Player" object, runs the callbacks; it keeps only a count between its fixed steps
// and its frames. The parts are defined in their own files:
// player_run.cpp, player_fight.cpp, player_actions.cpp, player_vitals.cpp, player_target.cpp.
#pragma once

#include <array>
#include <vector>

#include "catalogue/bear_stuff.h"
#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class Animation;
class Animator;
class AudioSource;
class Camera;
class Image;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace platform
class Enemy;
class FightPanel;
class MapPath;

class Player : public platform::ComponentOf<Player> {
public:
    static constexpr const char* kTypeName = "Player";
    static void describe(platform::TypeBuilder<Player>&) {}

    // The bear's fight actions; Bomb is declared only: no path starts it.
    enum class ActiveType : int { Hit = 0, Drink = 1, Bomb = 2, Skill1 = 3, Skill2 = 4, Skill3 = 5 };

    unsigned hooks() const override { return platform::kHookFrame | platform::kHookFixedStep; }
    void onFixedStep(float dt) override;
    void onFrame(float dt) override;
    void calcRotation(float rotateAngle);
    void refreshUI();

    static platform::Ref<platform::Object> model;  // "Player"
    static platform::Ref<platform::Camera> cameraObj;
    static platform::Ref<platform::Animator> animator;
    static platform::Ref<platform::Animation> cameraAnimation;
    static platform::Ref<platform::Object> camera;  // "GameCamera"
    static platform::Ref<MapPath> path;
    static platform::Vec3 moveTo;
    static platform::Ref<FightPanel> fightPanel;
    static bool isRun;
    static bool isFight;
    static float runTimer;
    static float rotationY;
    static bool isCameraFollow;
    static float endTimer;
    static bool ended;
    static bool isTaking;
    static float takingTimer;
    static bool isDie;
    static bool isStuck;
    static int maxHealth, health, maxShield, shield, maxMana, mana;
    static float tmpHealth, tmpShield, tmpMana;
    static platform::Ref<platform::Object> feMark;
    static int feSelected;
    static bool feIsHit;
    static int feHitSelected;
    static bool fIsActive;
    static float fActiveTimer;
    static int fActiveStage;
    static BearStuff fActiveStuff;
    static ActiveType fActiveType;
    static std::vector<platform::Ref<Enemy>> fightEnemies;
    static int feReadyCount;
    static std::array<int, 3> skillsSteps;
    static std::array<platform::Ref<platform::Image>, 3> skillsTime;
    static std::array<platform::Ref<platform::TextLabel>, 3> skillsText;
    static platform::Ref<platform::Object> skillEffect;
    static platform::Ref<platform::ParticleSystem> skillEffectParticles;
    static platform::Ref<platform::ParticleSystem> drinkParticles;
    static platform::Ref<platform::SpriteRenderer> imgDrinkMark;
    static platform::Ref<platform::Animation> animDrinkMark;
    static platform::Ref<platform::Object> ice;
    static platform::Ref<platform::Object> lightning;
    static platform::Ref<platform::Image> uiHealthBar, uiHealthBarBg;
    static platform::Ref<platform::TextLabel> uiHealthText;
    static platform::Ref<platform::Image> uiShieldBar, uiShieldBarBg;
    static platform::Ref<platform::TextLabel> uiShieldText;
    static platform::Ref<platform::Image> uiManaBar, uiManaBarBg;
    static platform::Ref<platform::TextLabel> uiManaText;
    static platform::Ref<platform::TextLabel> uiInfoText;
    static platform::Ref<platform::Animation> uiInfoAnim;
    static platform::Ref<platform::AudioSource> aRun, aHit, aDeath, aTake, aSkill1, aSkill2, aSkill3, aReward,
        aSlurp, aEffect;
    static platform::Ref<platform::ParticleSystem> mapEffect;

    // --- Set-up and run ---
    static void start();
    static void reset();
    static void run();
    static void stop();
    static bool vectorAroundVector(platform::Vec3 first, platform::Vec3 second, float radius);

    // --- Fight turns ---
    static void fightAdd(Enemy& enemy);
    static void fightRemove(Enemy& enemy);
    static void fightStart();
    static void fightEnd();
    static void fightActiveEnd();
    static void feHitNext();
    // The enemy at `index` of the fight, or nullptr when the index is out of the list or the
    // enemy's objects are gone.
    static Enemy* fightEnemy(int index);
    static Enemy* selectedEnemy() { return fightEnemy(feSelected); }

    // --- Actions ---
    // Starts an action. A call that cannot start (an action runs already, it is not the bear's
    // turn, or the bomb, which has no stages) is refused and changes nothing, not even the
    // cool-downs; true when the action started. The panel refuses cooling and locked skills.
    static bool fightActive(ActiveType type, const BearStuff& stuff);
    static void fightResetActive();
    // Whether skill `index` (0..2) is open at the bear's level: skill 2 from level 5, 3 from 8.
    static bool skillUnlocked(int index);

    // --- Vitals ---
    static void updateStats();
    static void damage(int power);
    static void die();
    static void taking();

    static void setAnimatorFlag(const char* name, bool value);

private:
    void fightStep(float dt);
    void advanceAction(float dt);
    void takingStep(float dt);
    void followPath(float dt);
    void selectTarget();
    // Turns the bear towards a world position, the short way.
    void face(platform::Vec3 target);

    // Fixed steps that aimed the bear at its next point since the last frame. The frame turns it
    // once for each, so that it turns as often a second at 30 frames as at 60: turning once a
    // frame, a slow device's bear stopped next to a point could circle it for ever.
    int aimsSinceFrame_ = 0;
};
