// The bear's set-up for a level and its run along the path, with the trailing camera; the level
// ends two seconds after the second-to-last point is passed, or two seconds after the bear died.
#include <algorithm>
#include <cmath>

#include "level/enemy.h"
#include "level/fight_panel.h"
#include "level/map_path.h"
#include "level/player.h"
#include "level/scene_lookup.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"
#include "shell/loader.h"

using platform::Ref;
using platform::Vec3;

// The bear's state is static, so one set of values serves the whole program and outlives a level:
// start() has to look the scene objects up again and set back what the last level left.
Ref<platform::Object> Player::model;
Ref<platform::Camera> Player::cameraObj;
Ref<platform::Animator> Player::animator;
Ref<platform::Animation> Player::cameraAnimation;
Ref<platform::Object> Player::camera;
Ref<MapPath> Player::path;
Vec3 Player::moveTo;
Ref<FightPanel> Player::fightPanel;
bool Player::isRun = true;
bool Player::isFight = false;
float Player::runTimer = 0;
float Player::rotationY = 0;
bool Player::isCameraFollow = false;
float Player::endTimer = 0;
bool Player::ended = false;
bool Player::isTaking = false;
float Player::takingTimer = 0;
bool Player::isDie = false;
bool Player::isStuck = false;
int Player::maxHealth = 0, Player::health = 0, Player::maxShield = 0, Player::shield = 0, Player::maxMana = 0,
    Player::mana = 0;
float Player::tmpHealth = 0, Player::tmpShield = 0, Player::tmpMana = 0;
Ref<platform::Object> Player::feMark;
// Index into fightEnemies. fightRemove() pulls it back to the last index, which gives -1 once the
// list is empty; fightStart() sets it to 0.
int Player::feSelected = 0;
bool Player::feIsHit = false;
// Index of the enemy whose turn it is to hit. fightActiveEnd() sets -1 because feHitNext()
// increments before it looks, so index 0 hits first.
int Player::feHitSelected = 0;
bool Player::fIsActive = false;
float Player::fActiveTimer = 0;
int Player::fActiveStage = 0;
BearStuff Player::fActiveStuff = BearStuff::defStuff;
Player::ActiveType Player::fActiveType = Player::ActiveType::Hit;
std::vector<Ref<Enemy>> Player::fightEnemies;
// The fight begins when this equals the size of fightEnemies, so the two have to be cleared
// together, as reset() does.
int Player::feReadyCount = 0;
std::array<int, 3> Player::skillsSteps{};
std::array<Ref<platform::Image>, 3> Player::skillsTime;
std::array<Ref<platform::TextLabel>, 3> Player::skillsText;
Ref<platform::Object> Player::skillEffect;
Ref<platform::ParticleSystem> Player::skillEffectParticles;
Ref<platform::ParticleSystem> Player::drinkParticles;
Ref<platform::SpriteRenderer> Player::imgDrinkMark;
Ref<platform::Animation> Player::animDrinkMark;
Ref<platform::Object> Player::ice;
Ref<platform::Object> Player::lightning;
Ref<platform::Image> Player::uiHealthBar, Player::uiHealthBarBg;
Ref<platform::TextLabel> Player::uiHealthText;
Ref<platform::Image> Player::uiShieldBar, Player::uiShieldBarBg;
Ref<platform::TextLabel> Player::uiShieldText;
Ref<platform::Image> Player::uiManaBar, Player::uiManaBarBg;
Ref<platform::TextLabel> Player::uiManaText;
Ref<platform::TextLabel> Player::uiInfoText;
Ref<platform::Animation> Player::uiInfoAnim;
Ref<platform::AudioSource> Player::aRun, Player::aHit, Player::aDeath, Player::aTake, Player::aSkill1,
    Player::aSkill2, Player::aSkill3, Player::aReward, Player::aSlurp, Player::aEffect;
Ref<platform::ParticleSystem> Player::mapEffect;

namespace {

constexpr float kSpeed = 4.0f;       // units per second
constexpr float kStand = 0.3f;       // seconds the bear stands after each start of its run
constexpr float kReach = 0.4f;       // a point counts as reached within this horizontal distance
constexpr float kEndDelay = 2.0f;    // seconds from the end condition to the level's end
constexpr float kStartHeight = 2.76f;

// The heading of a direction in degrees, from +z towards +x.
float headingOf(Vec3 d) {
    // x comes first, so 0 degrees is +z: (1, 0, 0) gives 90 and (0, 0, -1) gives 180. The height
    // is ignored.
    return std::atan2(d.x, d.z) * 180.0f / platform::kPi;
}

// The inverse of headingOf(): a horizontal vector of length 1, so 90 degrees gives (1, 0, 0).
Vec3 headingVector(float degrees) {
    float r = degrees * platform::kPi / 180.0f;
    return {std::sin(r), 0, std::cos(r)};
}

void bindHud() {
    Player::uiHealthBar = componentAt<platform::Image>("GameCanvas/Top/healthBar");
    Player::uiHealthBarBg = componentAt<platform::Image>("GameCanvas/Top/healthBar/Image");
    Player::uiHealthText = componentAt<platform::TextLabel>("GameCanvas/Top/healthBar/Text");
    Player::uiShieldBar = componentAt<platform::Image>("GameCanvas/Top/shieldBar");
    Player::uiShieldBarBg = componentAt<platform::Image>("GameCanvas/Top/shieldBar/Image");
    Player::uiShieldText = componentAt<platform::TextLabel>("GameCanvas/Top/shieldBar/Text");
    Player::uiManaBar = componentAt<platform::Image>("GameCanvas/Top/manaBar");
    Player::uiManaBarBg = componentAt<platform::Image>("GameCanvas/Top/manaBar/Image");
    Player::uiManaText = componentAt<platform::TextLabel>("GameCanvas/Top/manaBar/Text");
    Player::uiInfoText = componentAt<platform::TextLabel>("GameCanvas/FightPanel/info/Text");
    Player::uiInfoAnim = componentAt<platform::Animation>("GameCanvas/FightPanel/info");
    Player::fightPanel = componentAt<FightPanel>("GameCanvas/FightPanel");
    Player::feMark = platform::find("GameEnemyMark");
}

void bindSounds() {
    using Source = platform::AudioSource;
    Player::aRun = componentAt<Source>("GameSounds/run");
    Player::aHit = componentAt<Source>("GameSounds/hit");
    Player::aDeath = componentAt<Source>("GameSounds/death");
    Player::aTake = componentAt<Source>("GameSounds/take");
    Player::aSkill1 = componentAt<Source>("GameSounds/skill1");
    Player::aSkill2 = componentAt<Source>("GameSounds/skill2");
    Player::aSkill3 = componentAt<Source>("GameSounds/skill3");
    Player::aReward = componentAt<Source>("GameSounds/reward");
    Player::aSlurp = componentAt<Source>("GameSounds/slurp");
    Player::aEffect = componentAt<Source>("GameSounds/effect");
}

// `m` may be null, since start() calls this before it checks the model.
void bindEffects(platform::Object* m) {
    Player::drinkParticles = componentBelow<platform::ParticleSystem>(m, "drinkParticles");
    Player::imgDrinkMark = componentBelow<platform::SpriteRenderer>(m, "drinkMark");
    Player::animDrinkMark = componentBelow<platform::Animation>(m, "drinkMark");
    Player::ice = platform::find("GameIce");
    Player::lightning = platform::find("GameLightning");
    Player::skillsSteps = {0, 0, 0};
    // The scene counts its buttons from 1 and the arrays from 0: btnSkill1 goes to index 0.
    for (int n = 1; n <= 3; ++n) {
        std::string button = "GameCanvas/FightPanel/btnSkill" + std::to_string(n);
        Player::skillsTime[n - 1] = componentAt<platform::Image>(button + "/Time");
        Player::skillsText[n - 1] = componentAt<platform::TextLabel>(button + "/Time/Text");
    }
    Player::skillEffect = m ? m->find("skillEffect") : nullptr;
    Player::skillEffectParticles = componentBelow<platform::ParticleSystem>(m, "skillEffectParticles1");
}

}  // namespace

void Player::setAnimatorFlag(const char* name, bool value) {
    if (animator) animator->setBool(name, value);
}

// Compares horizontal distance and leaves height out; a distance equal to the radius does not
// count as inside.
bool Player::vectorAroundVector(Vec3 first, Vec3 second, float radius) {
    float dx = first.x - second.x, dz = first.z - second.z;
    return std::sqrt(dx * dx + dz * dz) < radius;
}

void Player::start() {
    model = platform::find("Player");
    animator = componentBelow<platform::Animator>(model.get(), "player");
    camera = platform::find("GameCamera");
    cameraObj = componentBelow<platform::Camera>(camera.get(), "Camera");
    cameraAnimation = componentBelow<platform::Animation>(camera.get(), "Camera");
    path = componentAt<MapPath>("MapPath");
    bindHud();
    bindSounds();
    bindEffects(model.get());

    // Cleared before the early return below, so that a level that cannot run does not inherit a
    // death or a half-spent end timer.
    endTimer = 0;
    ended = false;
    isDie = false;
    isStuck = false;
    // A level without two points cannot be run; content checks keep such a level out.
    if (!model || !path || path->path.size() < 2) {
        // With this set, onFixedStep() returns at once, so Game::end() is not called from there
        // for such a level.
        ended = true;
        return;
    }
    // A reference, not a copy: the run uses up the MapPath's own list, and its size tells how much
    // of the run is left.
    std::vector<Vec3>& points = path->path;
    if (camera) camera->setPosition({points[1].x - 2, camera->position().y, points[1].z});
    model->setPosition({points[0].x, kStartHeight, points[0].z});
    rotationY = 180;
    model->setLocalRotation(platform::Quat::yaw(rotationY));
    // The bear already stands on the first point. This must follow the camera placement, which
    // reads points[1] of the full list.
    points.erase(points.begin());
    mapEffect = componentAt<platform::ParticleSystem>("MapMainEffect");

    if (platform::Object* bear = model->find("player"))
        for (const std::string& type : BearStuff::types) {
            auto it = Game::stuffs.find(type);
            BearStuff::equip(type, it == Game::stuffs.end() ? BearStuff::defStuff : it->second, *bear, false);
        }
    // Must come before run(), because it clears the "Run" flag that run() sets.
    reset();
    updateStats();
    run();
    if (cameraAnimation) cameraAnimation->play("CameraShow");
}

void Player::reset() {
    fightResetActive();
    fightEnemies.clear();
    feIsHit = false;
    feSelected = 0;
    feHitSelected = 0;
    feReadyCount = 0;
    skillsSteps = {0, 0, 0};
    for (const char* flag : {"Fall", "Fight", "FightSkill", "FightSkillLightning", "Run", "Taking", "TakingShield",
                             "TakingSkill"})
        setAnimatorFlag(flag, false);
    isCameraFollow = false;
}

// Setting the timer to zero starts a new stand: the running animation and sound begin now, the
// movement after kStand.
void Player::run() {
    isRun = true;
    runTimer = 0;
    isFight = false;
    setAnimatorFlag("Run", true);
    play(aRun);
}

// A bear that neither runs nor fights is waiting for its enemies, and onFixedStep() then compares
// feReadyCount with the list. Two zeros are equal as well, so enemies have to join before the next
// fixed step.
void Player::stop() {
    isRun = false;
    setAnimatorFlag("Run", false);
    if (aRun) aRun->stop();
}

// Shifts the current angle by a whole turn where needed, so that the bear turns the short way.
// From 170 towards -170, 170 becomes -190 and the step ends at -188.4, which is the same heading
// as 171.6. One shift is enough for targets from headingOf(), as the angle then stays within 360
// either way.
void Player::calcRotation(float rotateAngle) {
    if (rotationY > rotateAngle + 180) rotationY -= 360;
    if (rotationY < rotateAngle - 180) rotationY += 360;
    // Each call covers 8% of the remaining angle whatever the time step, so the number of calls
    // sets the turning speed.
    rotationY = platform::lerp(rotationY, rotateAngle, 0.08f);
    if (model) model->setLocalRotation(platform::Quat::yaw(rotationY));
}

void Player::face(Vec3 target) {
    if (!model) return;
    calcRotation(headingOf(platform::normalized(target - model->position())));
}

// Only aims and uses up points; onFrame() does the turning and moving. The caller must have
// checked model and path.
void Player::followPath(float dt) {
    std::vector<Vec3>& points = path->path;
    if (runTimer > kStand && !points.empty()) {
        Vec3 p = points.front();
        // The target is taken at the bear's own height, which keeps the direction horizontal.
        Vec3 target{p.x, model->position().y, p.z};
        moveTo = platform::normalized(target - model->position());
        // onFrame() makes one turn for each aim counted here, which ties the turning speed to
        // fixed steps and not to the frame rate.
        ++aimsSinceFrame_;
        if (vectorAroundVector(model->position(), target, kReach)) {
            points.erase(points.begin());
            // The camera starts to follow at the first point reached and stops when one point is
            // left; the bear then runs on towards that point, out of a resting view.
            isCameraFollow = points.size() > 1;
            if (!isCameraFollow && cameraAnimation) cameraAnimation->play("CameraHide");
        }
    } else {
        runTimer += dt;
    }
}

void Player::onFixedStep(float dt) {
    if (!model || ended || isStuck) return;
    if (!isDie) {
        if (isRun && path)
            followPath(dt);
        else if (!isRun && !isFight && static_cast<int>(fightEnemies.size()) == feReadyCount)
            fightStart();
        // Checked after fightStart(), so a fight takes its first step in the same fixed step that
        // begins it.
        if (isFight) fightStep(dt);
        takingStep(dt);
    }
    // Of five points, start() removes one and the run three more before this holds. A death shares
    // the timer, so time already counted at the end of the path is kept.
    if (!path || path->path.size() < 2 || isDie) {
        endTimer += dt;
        if (endTimer >= kEndDelay) {
            stop();
            Game::end(isDie);
            ended = true;
        }
    }
    refreshUI();
}

void Player::onFrame(float dt) {
    if (!model) return;
    // At least once, as on a frame without a fixed step, which turns the bear only where a stand
    // has just ended and it still faces where it stood.
    const int turns = std::max(1, aimsSinceFrame_);
    // Cleared on standing frames too, so that no aims carry over into a later run.
    aimsSinceFrame_ = 0;
    if (isRun && runTimer > kStand && path && !path->path.empty()) {
        // Read before the loop, as moveTo is overwritten below with the heading actually reached.
        // The bear thus moves where it faces, in a curve, until followPath() aims again.
        const float aim = headingOf(moveTo);
        for (int i = 0; i < turns; ++i) calcRotation(aim);
        moveTo = headingVector(rotationY);
        model->setPosition(model->position() + moveTo * (kSpeed * dt));
    }
    // Runs after the move, to use this frame's position. The view leads the bear by 2 units: at x
    // 10, z 5 and heading 90 the target is x 9.5, z 6.2. Each frame closes 4% of the gap.
    if (isCameraFollow && camera) {
        Vec3 m = model->position();
        Vec3 target = Vec3{m.x - 2.5f, camera->position().y, m.z + 1.2f} + headingVector(rotationY) * 2.0f;
        camera->setPosition(platform::lerp(camera->position(), target, 0.04f));
    }
    // On levels 11 to 16 the effect keeps its own height and stays at the camera's x and z, so it
    // has to come after the camera has moved.
    if (Loader::currentLevel >= 11 && Loader::currentLevel <= 16 && mapEffect && camera) {
        platform::Object& effect = mapEffect->object();
        effect.setPosition({camera->position().x, effect.position().y, camera->position().z});
    }
    selectTarget();
}
