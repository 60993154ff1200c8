// The bear's fight actions: the hit, the drink and the three skills, each played out in timed
// stages in the bear's fixed step and ended by handing the turn to the enemies.
#include "level/enemy.h"
#include "level/fight_panel.h"
#include "level/player.h"
#include "level/scene_lookup.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "progress/game.h"

using platform::Color;

namespace {

// One stage of an action: it runs once, at its time, when the stages before it have run.
struct Stage {
    // Seconds since the action began. Times in a table must ascend, because advanceAction stops at
    // the first stage that is not yet due.
    float time;
    void (*run)();
};

// A whole number from `from` inclusive to `to` exclusive (`from` itself when the range is empty).
int randomRange(int from, int to) {
    return platform::World::current()->random().range(from, to);
}

// The object below the bear that carries its equipment. It may be null, so the drink stages test
// it before equipping anything.
platform::Object* bearModel() {
    return Player::model ? Player::model->find("player") : nullptr;
}

// Looked up anew by each stage, so a change of selection during an action redirects the stages
// still to come. Null when nothing is selected or the enemy is gone; the stage then skips its
// blow.
Enemy* target() {
    return Player::selectedEnemy();
}

// --- Hit ---
void hitBlow() {
    // The upper bound is exclusive: a minimum of 5 and a maximum of 8 roll 5, 6 or 7.
    if (Enemy* e = target()) e->damage(randomRange(Game::damageMin, Game::damageMax), true, false);
}

// --- Drink ---
void drinkRaise() {
    if (platform::Object* bear = bearModel()) BearStuff::equip("item", Player::fActiveStuff, *bear, true);
    play(Player::aSlurp);
}
void drinkEffect() {
    play(Player::aEffect);
}
// Limits a value to 0..max, which keeps the vitals in range for gains and losses alike.
int clampTo(int value, int max) {
    return value < 0 ? 0 : (value > max ? max : value);
}
// The drink's gains land here, 1.3 seconds in, not when the action starts. Health 90 of 100 with a
// flask worth 30 ends at 100; the surplus is lost.
void drinkTake() {
    if (Player::drinkParticles) Player::drinkParticles->play();
    if (Player::animDrinkMark) Player::animDrinkMark->play("playerEffect");
    const BearStuff& f = Player::fActiveStuff;
    Player::health = clampTo(Player::health + f.health, Player::maxHealth);
    Player::shield = clampTo(Player::shield + f.shield, Player::maxShield);
    Player::mana = clampTo(Player::mana + f.mana, Player::maxMana);
}
void drinkLower() {
    if (platform::Object* bear = bearModel()) {
        // The raised item gives way to the weapon in use, or to the default stuff when no weapon
        // is recorded.
        auto it = Game::stuffs.find("weapon");
        BearStuff::equip("weapon", it == Game::stuffs.end() ? BearStuff::defStuff : it->second, *bear, false);
    }
    if (Player::drinkParticles) Player::drinkParticles->stop();
}

// --- Skills 1 and 2 ---
void skillStrike(int skill) {
    // Shows the strike only; skillDamage takes the health 0.3 seconds later. The red tint and the
    // flag set here last until skillRecover clears them.
    if (platform::Object* glow = Player::skillEffect.get())
        if (auto* a = glow->get<platform::Animation>()) a->play("skillEffectShow");
    if (Enemy* e = target()) {
        e->setModelColor({1, 0.1f, 0.1f, 1});
        e->setAnimatorFlag("TakingSkill", true);
    }
    play(skill == 1 ? Player::aSkill1 : Player::aSkill2);
}
void skillDamage(int skill) {
    Enemy* e = target();
    if (!e) return;
    int level = Game::getSkillLevel(skill);
    // Skill 2 also freezes its target: a copy of the level's ice object is set at the enemy's x
    // and z and handed to freeze(). The original stays where it is, ready for the next copy.
    if (skill == 2 && Player::ice && e->model) {
        platform::Object& ice =
            platform::World::current()->instantiate(*Player::ice, nullptr, Player::ice->scene());
        platform::Vec3 at = e->model->position();
        ice.setPosition({at.x, 2, at.z});
        ice.setRotation(Player::ice->rotation());
        e->freeze(ice);
    }
    e->damage(randomRange(Game::getSkillMinDamage(skill, level), Game::getSkillMaxDamage(skill, level)), false,
              false);
}
void skillRecover() {
    if (Enemy* e = target()) {
        e->setModelColor({1, 1, 1, 1});
        e->setAnimatorFlag("TakingSkill", false);
    }
    if (platform::Object* glow = Player::skillEffect.get())
        if (auto* a = glow->get<platform::Animation>()) a->play("skillEffectHide");
    if (Player::skillEffectParticles) Player::skillEffectParticles->stop();
}

// --- Skill 3 ---
void lightningStrike() {
    // The bolt is a copy of the level's lightning object, placed above the enemy in world
    // coordinates before it becomes a child of the enemy's model. The sound plays even without a
    // target.
    Enemy* e = target();
    if (e && Player::lightning && e->model) {
        platform::Object& bolt =
            platform::World::current()->instantiate(*Player::lightning, nullptr, Player::lightning->scene());
        platform::Vec3 at = e->model->position();
        bolt.setPosition({at.x, 4.2f, at.z});
        bolt.setRotation(Player::lightning->rotation());
        bolt.setParent(e->model.get(), true);
        if (auto* a = bolt.get<platform::Animation>()) a->play("lightning");
    }
    play(Player::aSkill3);
}
void lightningDamage() {
    Enemy* e = target();
    if (!e) return;
    // The level is read when the blow lands, and the roll excludes the upper bound, as for the
    // other skills.
    int level = Game::getSkillLevel(3);
    e->damage(randomRange(Game::getSkillMinDamage(3, level), Game::getSkillMaxDamage(3, level)), true, true);
}
void lightningRecover() {
    if (Player::skillEffectParticles) Player::skillEffectParticles->stop();
}

// The stage tables, in seconds. Stages that strike look up their target themselves, so the tables
// hold no state and serve every action of their kind.
const Stage kHit[] = {{0.7f, hitBlow}};
const Stage kDrink[] = {{0.5f, drinkRaise}, {1.0f, drinkEffect}, {1.3f, drinkTake}, {2.4f, drinkLower}};
const Stage kSkill1[] = {{0.4f, [] { skillStrike(1); }}, {0.7f, [] { skillDamage(1); }}, {1.6f, skillRecover}};
const Stage kSkill2[] = {{0.4f, [] { skillStrike(2); }}, {0.7f, [] { skillDamage(2); }}, {1.6f, skillRecover}};
const Stage kSkill3[] = {{0.4f, lightningStrike}, {0.6f, lightningDamage}, {1.5f, lightningRecover}};

// A view of one of the tables above; it owns nothing, so the table must outlive it.
struct Sequence {
    const Stage* stages;
    int count;
    float end;  // due on time once every stage has run
};

// Takes the count from the array's type, so adding a stage to a table needs no second edit.
template <std::size_t N>
constexpr Sequence sequence(const Stage (&stages)[N], float end) {
    return {stages, static_cast<int>(N), end};
}

// Each end lies after its table's last stage, leaving time for the animation to finish: the hit
// strikes at 0.7 and hands over the turn at 1.5. The fallback is empty with an end of 0.
Sequence sequenceOf(Player::ActiveType type) {
    switch (type) {
        case Player::ActiveType::Hit: return sequence(kHit, 1.5f);
        case Player::ActiveType::Drink: return sequence(kDrink, 2.7f);
        case Player::ActiveType::Skill1: return sequence(kSkill1, 2.1f);
        case Player::ActiveType::Skill2: return sequence(kSkill2, 2.1f);
        case Player::ActiveType::Skill3: return sequence(kSkill3, 1.8f);
        case Player::ActiveType::Bomb: break;
    }
    return {nullptr, 0, 0};
}

// The colour of a flask's drink mark and particles, by the flask's kind.
bool flaskColor(const std::string& name, Color& c) {
    // An unknown name returns false and leaves c untouched, so the caller must test the result
    // before using the colour.
    if (name == "healthFlask" || name == "bigHealthFlask") c = {0.9f, 0.1f, 0.1f, 1};
    else if (name == "shieldFlask" || name == "bigShieldFlask") c = {0.1f, 0.4f, 0.8f, 1};
    else if (name == "manaFlask" || name == "bigManaFlask") c = {0.4f, 0.1f, 0.8f, 1};
    else return false;
    return true;
}

// Valid for the three skills only: Skill1 (3) gives 0 and Skill3 (5) gives 2. It relies on their
// values being consecutive.
int skillIndex(Player::ActiveType type) {
    return static_cast<int>(type) - static_cast<int>(Player::ActiveType::Skill1);
}

void startSkill(Player::ActiveType type) {
    // Every skill costs the same 10 mana, taken at the start and not when the blow lands.
    Player::mana -= 10;
    if (Player::skillEffectParticles) Player::skillEffectParticles->play();
    int i = skillIndex(type);
    if (type == Player::ActiveType::Skill3) {
        Player::setAnimatorFlag("FightSkillLightning", true);
    } else {
        Player::setAnimatorFlag("FightSkill", true);
        if (platform::Object* glow = Player::skillEffect.get())
            if (auto* mesh = glow->get<platform::MeshRenderer>())
                mesh->materialInstance().color =
                    type == Player::ActiveType::Skill1 ? Color{0.83f, 0.34f, 0.17f, 1} : Color{0.3f, 0.43f, 0.54f, 1};
    }
    // Set after fightActive has counted the cool-downs down, so this action does not shorten its
    // own. With 3 steps, the next three actions bring it to 2, 1 and 0. Skill numbers passed to
    // Game start at 1, the array index at 0.
    Player::skillsSteps[static_cast<std::size_t>(i)] = Game::getSkillSteps(i + 1, Game::getSkillLevel(i + 1));
}

void startDrink(const BearStuff& stuff) {
    Player::setAnimatorFlag("Drink", true);
    Color c;
    bool known = flaskColor(stuff.name, c);
    if (known && Player::drinkParticles) Player::drinkParticles->setStartColor(c);
    if (platform::SpriteRenderer* mark = Player::imgDrinkMark.get()) {
        if (known) mark->color = c;
        // Must follow the colour assignment, which sets alpha to 1 and would show the mark too
        // early.
        mark->color.a = 0;  // the mark's clip shows it
    }
}

}  // namespace

// Any index outside 0..2 counts as locked.
bool Player::skillUnlocked(int index) {
    return index == 0 || (index == 1 && Game::level >= 5) || (index == 2 && Game::level >= 8);
}

bool Player::fightActive(ActiveType type, const BearStuff& stuff) {
    // Only in the bear's own turn, with no action running, and never the bomb, which has no
    // stages and would never end: a refused call changes nothing, not even the cool-downs.
    if (fIsActive || !isFight || feIsHit || isDie || type == ActiveType::Bomb) return false;
    // Cool-downs are counted in started actions, not seconds: a hit or a drink shortens them as
    // well. They stop at 0.
    for (int& steps : skillsSteps)
        if (steps >= 1) --steps;
    if (fightPanel) fightPanel->hide();
    // Clears the previous timer, stage and flags. It must come before the next line, since it also
    // sets fIsActive to false.
    fightResetActive();
    fIsActive = true;
    // Kept as a copy, because the drink's stages read it in later steps, after the caller has
    // returned.
    fActiveStuff = stuff;
    fActiveType = type;
    switch (type) {
        case ActiveType::Skill1:
        case ActiveType::Skill2:
        case ActiveType::Skill3: startSkill(type); break;
        case ActiveType::Drink: startDrink(stuff); break;
        case ActiveType::Hit: setAnimatorFlag("Fight", true); break;
        case ActiveType::Bomb: break;
    }
    return true;
}

// Serves the start of an action, its end and the level's reset. It leaves the action's type and
// stuff alone.
void Player::fightResetActive() {
    fIsActive = false;
    fActiveTimer = 0;
    fActiveStage = 0;
    for (const char* flag : {"Fight", "FightSkill", "FightSkillLightning", "Drink"}) setAnimatorFlag(flag, false);
}

void Player::advanceAction(float dt) {
    fActiveTimer += dt;
    Sequence s = sequenceOf(fActiveType);
    // A loop, so that a long step skips no stage: if the timer goes from 0.3 to 0.8, skill 1 runs
    // its strike (0.4) and its damage (0.7) in this one step, in order.
    while (fActiveStage < s.count && fActiveTimer >= s.stages[fActiveStage].time) {
        const Stage& stage = s.stages[fActiveStage];
        ++fActiveStage;
        stage.run();
    }
    // Can follow the last stage within the same step. fightActiveEnd clears fIsActive, so
    // fightStep does not come back here until another action starts.
    if (fActiveStage == s.count && fActiveTimer >= s.end) fightActiveEnd();
}
