// An enemy's behaviour: it wakes its group when the bear touches it, runs at the bear, hits when
// its turn comes, takes damage, freezes, dies and shows its bars.
#include "level/enemy.h"

#include <cmath>

#include "level/damage_canvas.h"
#include "level/driver_state.h"
#include "level/player.h"
#include "level/scene_lookup.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace {

constexpr float kSpeed = 4.0f;         // units per second
constexpr float kArriveRadius = 3.0f;  // an enemy stops this close to the bear
// Seconds that the "Taking" flag stays raised after a blow; a new blow restarts the count.
constexpr float kTakingTime = 0.6f;
constexpr float kHitDamageAt = 0.7f;  // seconds into a hit when its damage lands
constexpr float kHitEndAt = 1.7f;
constexpr float kThawDelay = 0.3f;  // the hit of the turn on which a frozen enemy thaws comes later

}  // namespace

void Enemy::describe(platform::TypeBuilder<Enemy>& t) {
    t.enumeration("type", &Enemy::type,
                  {{"Farmer", EnemyType::Farmer},
                   {"Ricar", EnemyType::Ricar},
                   {"Wolf", EnemyType::Wolf},
                   {"Wolf2", EnemyType::Wolf2},
                   {"Wolf3", EnemyType::Wolf3},
                   {"Wolf4", EnemyType::Wolf4},
                   {"WinterMan", EnemyType::WinterMan}});
    t.state(enemyDriverState);
}

// A part that is not found leaves its reference empty, and the later methods test for that, so an
// incomplete enemy still runs.
void Enemy::onCreate() {
    platform::Object& self = object();
    model = self.childNamed("model");
    if (model) {
        animator = model->get<platform::Animator>();
        mainBone = model->find("Armature/Bone");
        if (platform::Object* mesh = model->childNamed("mesh")) modelMaterial = mesh->get<platform::Renderer>();
        // The heading starts from the yaw the model has in the scene, so the first turn eases from
        // there instead of from 0.
        rotationY = model->localRotation().yawDegrees();
    }
    canvas = self.childNamed("Canvas");
    imgHealth = componentBelow<platform::Image>(&self, "Canvas/Health");
    imgShield = componentBelow<platform::Image>(&self, "Canvas/Shield");
    aDeath = componentBelow<platform::AudioSource>(&self, "Sounds/death");
    aRun = componentBelow<platform::AudioSource>(&self, "Sounds/run");
    aTrigger = componentBelow<platform::AudioSource>(&self, "Sounds/trigger");
    aTake = componentBelow<platform::AudioSource>(&self, "Sounds/take");
    refreshStats();
}

// Also refills health and shield to their maximum, so a call during a fight would heal the enemy.
// The tmp values are set along with them, or the bars would slide up from empty.
void Enemy::refreshStats() {
    EnemyStat row = EnemyStat::of(type);
    maxHealth = row.health;
    maxShield = row.shield;
    damageMin = row.damageMin;
    damageMax = row.damageMax;
    health = maxHealth;
    shield = maxShield;
    tmpHealth = static_cast<float>(maxHealth);
    tmpShield = static_cast<float>(maxShield);
}

void Enemy::onTriggerEnter(platform::Object& other) {
    // The first touch sets every member of the group running, so while they run the other members'
    // triggers cannot add the group to the fight again.
    if (isRun || isDie || other.name() != "player") return;
    platform::Object* group = object().parent();
    if (!group) return;
    // The group is simply the parent's direct children, this enemy included. The sound is this
    // enemy's own, whichever member is being woken.
    for (std::size_t i = 0; i < group->childCount(); ++i) {
        Enemy* member = group->child(i)->get<Enemy>();
        if (!member) continue;
        member->run();
        play(aTrigger);
        Player::fightAdd(*member);
    }
}

void Enemy::setAnimatorFlag(const char* name, bool value) {
    if (animator) animator->setBool(name, value);
}

void Enemy::setModelColor(platform::Color color) {
    if (modelMaterial) modelMaterial->materialInstance().color = color;
}

// Only sets the state; onFixedStep moves the enemy for as long as isRun holds.
void Enemy::run() {
    isRun = true;
    setAnimatorFlag("Run", true);
    play(aRun);
}

// Eases toward angle by 8% of the remaining turn per call, going the short way round. From 350
// toward 10, the heading first becomes -10 and then -10 + 20 * 0.08 = -8.4, instead of swinging
// back through 180. The share is per call and not scaled by time, so the fixed step's rate sets
// the turning speed.
void Enemy::calcRotation(float angle) {
    if (rotationY > angle + 180) rotationY -= 360;
    if (rotationY < angle - 180) rotationY += 360;
    rotationY = rotationY + (angle - rotationY) * 0.08f;
    if (model) model->setLocalRotation(platform::Quat::yaw(rotationY));
}

// Yaw 0 looks along +z and 90 along +x, which is why x comes first in atan2 and why onFixedStep
// uses sine for x. Player::model must be set; onFixedStep tests it before calling.
void Enemy::faceBear() {
    platform::Vec3 d = platform::normalized(Player::model->position() - object().position());
    calcRotation(std::atan2(d.x, d.z) * 180.0f / platform::kPi);
}

void Enemy::onFixedStep(float dt) {
    // Leaving here once isDie is set is what makes die() run a single time, although health stays
    // at or below zero.
    if (!Player::model || isDie) return;
    platform::Object& self = object();
    if (isRun) {
        faceBear();
        float r = rotationY * platform::kPi / 180.0f;
        // The enemy moves along its eased heading, not straight at the bear, so it curves in while
        // it is still turning.
        self.setPosition(self.position() + platform::Vec3{std::sin(r), 0, std::cos(r)} * (kSpeed * dt));
        // fight() clears isRun, so each arrival raises feReadyCount once.
        if (Player::vectorAroundVector(Player::model->position(), self.position(), kArriveRadius)) {
            fight();
            ++Player::feReadyCount;
            Player::stop();
        }
    }
    if (isTaking) {
        takingTimer += dt;
        if (takingTimer >= kTakingTime) {
            isTaking = false;
            setAnimatorFlag("Taking", false);
        }
    }
    if (isFight) {
        faceBear();
        if (fIsHit) {
            fHitTimer += dt;
            // On the turn of a thaw both moments shift together: damage at 1.0 seconds and the end
            // at 2.0, instead of 0.7 and 1.7.
            float delay = isUnfrozen ? kThawDelay : 0.0f;
            // This holds on every step until the hit ends; fIsHitDamage lets only the first call
            // through.
            if (fHitTimer >= delay + kHitDamageAt) fightHitDamage();
            if (fHitTimer >= delay + kHitEndAt) fightHitEnd();
        }
        // The bars follow the bone across the ground but keep their own height, so they do not bob
        // with the animation.
        if (canvas && mainBone) {
            platform::Vec3 bone = mainBone->position();
            canvas->setPosition({bone.x + 0.5f, canvas->position().y, bone.z});
        }
    }
    // damage() only lowers health; death follows here, on a fixed step.
    if (health <= 0) die();
    updateUI();
}

void Enemy::updateUI() {
    // The bar closes a tenth of the gap per step: after a drop from 8 to 5 it shows 7.7, then
    // 7.43.
    tmpHealth = tmpHealth + (static_cast<float>(health) - tmpHealth) * 0.1f;
    if (imgHealth) imgHealth->setFillAmount(maxHealth > 0 ? tmpHealth / static_cast<float>(maxHealth) : 0.0f);
    // A kind without a shield shows an empty bar, and the division by maxShield below is never
    // reached.
    if (maxShield == 0) {
        if (imgShield) imgShield->setFillAmount(0);
        return;
    }
    tmpShield = tmpShield + (static_cast<float>(shield) - tmpShield) * 0.1f;
    if (imgShield) imgShield->setFillAmount(tmpShield / static_cast<float>(maxShield));
}

void Enemy::taking() {
    isTaking = true;
    takingTimer = 0;
    setAnimatorFlag("Taking", true);
}

void Enemy::freeze(platform::Object& iceTmp) {
    isFrozen = true;
    frozenSteps = 2;
    ice = &iceTmp;
    if (model) iceTmp.setParent(model.get(), true);
    if (auto* a = iceTmp.get<platform::Animation>()) a->play("iceShow");
    // A disabled animator holds the pose; the timers in onFixedStep go on counting.
    if (animator) animator->setEnabled(false);
}

void Enemy::unfreeze() {
    isFrozen = false;
    // Stays set until fightHitEnd, so that the hit that follows the thaw is delayed.
    isUnfrozen = true;
    if (ice)
        if (auto* a = ice->getInParents<platform::Animation>()) a->play("iceHide");
    if (animator) animator->setEnabled(true);
}

void Enemy::fight() {
    isRun = false;
    isFight = true;
    setAnimatorFlag("Run", false);
    if (aRun) aRun->stop();
}

// A full shield keeps all damage from health, and the share let through grows as it empties. Power
// 5 against shield 4 of 4 takes 0 health and 2 shield; the next blow, at 2 of 4, takes 2 health
// (2.5 rounded to even) and the last 2 shield; the third takes 5 health. With onlyHealth the
// shield is passed by and left as it is.
void Enemy::damage(int power, bool needAnim, bool onlyHealth) {
    const int s = shield;
    const int M = maxShield;
    const int shieldLoss = (s == 0 || onlyHealth) ? 0 : static_cast<int>(static_cast<float>(power) * 0.5f);
    const int healthLoss =
        (s <= 0 || onlyHealth)
            ? power
            : static_cast<int>(std::nearbyint((1.0f - static_cast<float>(s) / static_cast<float>(M)) *
                                              static_cast<float>(power)));
    health -= healthLoss;
    shield = s - shieldLoss > 0 ? s - shieldLoss : 0;
    if (needAnim) taking();
    DamageCanvas::show(object().position(), healthLoss, shieldLoss);
    play(Player::aHit);
    // A killing blow skips this sound, as die() plays its own.
    if (health >= 1) play(aTake);
}

// Starts this enemy's turn. After freeze() the first two calls only count frozenSteps down from 2
// to 0 and start no hit; the third thaws the enemy and hits.
void Enemy::fightHit() {
    if (isFrozen) {
        if (frozenSteps >= 1) {
            --frozenSteps;
            return;
        }
        unfreeze();
    }
    setAnimatorFlag("Fight", true);
    fIsHit = true;
    fIsHitDamage = false;
    fHitTimer = 0;
}

void Enemy::fightHitDamage() {
    if (fIsHitDamage) return;
    fIsHitDamage = true;
    Player::damage(platform::World::current()->random().range(damageMin, damageMax));
}

void Enemy::fightHitEnd() {
    isUnfrozen = false;
    fIsHit = false;
    fHitTimer = 0;
    setAnimatorFlag("Fight", false);
}

void Enemy::die() {
    // The thaw comes first because it enables the animator again, which the fall needs.
    if (isFrozen) unfreeze();
    isDie = true;
    setAnimatorFlag("Fall", true);
    for (const char* flag : {"Fight", "Run", "Taking", "TakingSkill"}) setAnimatorFlag(flag, false);
    if (canvas)
        if (auto* group = canvas->get<platform::CanvasGroup>()) group->alpha = 0;
    play(aDeath);
}
