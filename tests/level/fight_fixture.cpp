/*
 * Builds a whole level out of code and drives it by hand. SetUp makes the store, resources and
 * world current, adds the systems, clears the game's shared state, builds the scene and only then
 * calls Player::start, which binds to the objects by then in place. Tests go on to add enemy
 * groups, step until a condition holds, and act through fightActive, clicks or touches. Parts are
 * found by name and nesting, so the small builders at the top have to keep to the paths that the
 * components and the tests use. TearDown unloads the scenes before the shared pointers go back to
 * null.
 */
#include "level/fight_fixture.h"

#include <cmath>

#include "catalogue/inst.h"
#include "level/damage_canvas.h"
#include "level/fight_panel.h"
#include "level/map_path.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/register.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/object_tree.h"
#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/render/skinned_mesh.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"
#include "shell/sound_manager.h"

using namespace platform;

namespace {

// The parent owns the new object. Returning it lets calls be nested into a chain, as for
// "Armature" and "Bone" in makeEnemy.
Object& child(Object& parent, const std::string& name) {
    return parent.addChild(std::make_unique<Object>(name));
}

// An Animation holding empty clips of these names, each half a second long.
Animation& withClips(Object& o, std::initializer_list<const char*> names) {
    auto& a = o.add<Animation>();
    for (const char* name : names) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = 0.5f;
        a.addClip(clip);
    }
    return a;
}

// A tenth of a second of silence, so that a source can be heard to play.
std::shared_ptr<const AudioClip> shortClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 8000;
    clip->channels = 1;
    clip->samples.assign(800, 0.0f);
    clip->length = 0.1f;
    return clip;
}

void addLabel(Object& parent, const char* name) {
    child(parent, name).add<TextLabel>();
}

void addVital(Object& top, const char* name) {
    Object& bar = child(top, name);
    bar.add<Image>();
    child(bar, "Image").add<Image>();
    addLabel(bar, "Text");
}

// The tests reach these objects by path, for example GameCanvas/FightPanel/item1/SlotCount/Text.
// FightPanel can be added before its buttons exist because nothing here is in a world until
// buildLevel hands over the finished scene.
void addFightPanel(Object& canvas) {
    Object& panel = child(canvas, "FightPanel");
    panel.add<RectLayout>();
    panel.add<CanvasGroup>();
    withClips(panel, {"FightPanelShow", "FightPanelHide"});
    panel.add<FightPanel>();
    child(panel, "btnFight1").add<Button>();
    for (const char* name : {"btnSkill1", "btnSkill2", "btnSkill3"}) {
        Object& button = child(panel, name);
        button.add<Button>();
        Object& time = child(button, "Time");
        time.add<Image>().setFillAmount(0);
        addLabel(time, "Text");
    }
    for (const char* name : {"item1", "item2", "item3", "item4"}) {
        Object& slot = child(panel, name);
        slot.add<Button>();
        child(slot, "Image").add<Image>();
        Object& badge = child(slot, "SlotCount");
        // Hidden at first, as the badge of an empty slot is; the panel tests expect alpha 1 once
        // the slot holds a flask.
        badge.add<CanvasGroup>().alpha = 0;
        addLabel(badge, "Text");
    }
    Object& info = child(panel, "info");
    withClips(info, {"gameInfo"});
    addLabel(info, "Text");
}

// The group starts at alpha 0, so the template itself stays invisible on the canvas.
void addPopupTemplate(Object& canvas, const char* name, std::initializer_list<const char*> labels) {
    Object& popup = child(canvas, name);
    popup.add<RectLayout>();
    popup.add<CanvasGroup>().alpha = 0;
    withClips(popup, {"RewardGameShow"});
    for (const char* label : labels) {
        Object& o = child(popup, label);
        o.add<RectLayout>();
        o.add<TextLabel>();
    }
}

// Yaw in degrees, 0 along +z and 90 along +x, which is why x comes first in atan2. From (0, y, -5)
// to the origin the differences are 0 and 5, giving 0; from the origin to (0, y, -40) they give
// 180. Height plays no part.
float headingTowards(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg;
}

std::filesystem::path fixtureResources() {
    return std::filesystem::path(IRONPAW_TEST_FIXTURES) / "catalogue" / "resources";
}

}  // namespace

namespace fight_fixture {

// Only the "model" child is turned towards `facing`; the enemy object keeps its own rotation, so
// the box and the canvas do not turn with the model.
std::unique_ptr<Object> makeEnemy(const std::string& name, EnemyType type, Vec3 at, Vec3 facing,
                                  float triggerRadius) {
    auto enemy = std::make_unique<Object>(name);
    enemy->setLocalPosition(at);
    enemy->add<Enemy>().type = type;
    auto& trigger = enemy->add<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = triggerRadius;
    enemy->add<BoxCollider>().size = {1.2f, 2.0f, 1.2f};
    Object& model = child(*enemy, "model");
    model.setLocalRotation(Quat::yaw(headingTowards(at, facing)));
    model.add<Animator>();
    child(model, "mesh").add<SkinnedMesh>();
    child(child(model, "Armature"), "Bone").setLocalPosition({0, 1, 0});
    Object& canvas = child(*enemy, "Canvas");
    canvas.add<CanvasGroup>();
    child(canvas, "Health").add<Image>();
    child(canvas, "Shield").add<Image>();
    Object& sounds = child(*enemy, "Sounds");
    for (const char* sound : {"death", "run", "trigger", "take"}) child(sounds, sound).add<AudioSource>();
    return enemy;
}

std::unique_ptr<Object> makeGroup(const std::string& name, const std::vector<EnemyType>& types, Vec3 at,
                                  float triggerRadius) {
    auto group = std::make_unique<Object>(name);
    group->setLocalPosition(at);
    // Centres the row on the group: three enemies get x -2, 0 and 2 with z 0, -1 and -2, and a
    // single one gets x 0. For an empty list the unsigned size wraps round, but the loop then does
    // not run and `first` goes unused.
    const float first = -static_cast<float>(types.size() - 1);
    for (std::size_t i = 0; i < types.size(); ++i) {
        Vec3 local{first + 2.0f * static_cast<float>(i), 0, -static_cast<float>(i)};
        // Facing the origin from where the enemy stands in the world.
        Vec3 facing = Vec3{0, 0, 0} - at;
        // The group is not rotated, so the world's origin is -at in its frame, the frame makeEnemy
        // expects for both points. Names count from 1, so types[1] becomes "Enemy2".
        group->addChild(makeEnemy("Enemy" + std::to_string(i + 1), types[i], local, facing, triggerRadius));
    }
    return group;
}

}  // namespace fight_fixture

FightLevelTest::FightLevelTest() : resources(fixtureResources()) {}

FightLevelTest::~FightLevelTest() = default;

void FightLevelTest::SetUp() {
    registerRenderComponents(Registry::global());
    registerAnimComponents(Registry::global());
    setSettingsStore(&store);
    Resources::setCurrent(&resources);
    World::setCurrent(&world);
    physics = &world.addSystem(std::make_unique<PhysicsSystem>());
    input = &world.addSystem(std::make_unique<Input>());
    audio = &world.addSystem(std::make_unique<AudioSystem>());
    if (animated) world.addSystem(std::make_unique<AnimationSystem>());

    // These are static and outlive a test, so without the reset one test's flasks, coins and
    // pop-ups would carry over into the next.
    Game::stuffs.clear();
    Game::itemsCount.clear();
    Game::levelCoins = Game::levelExp = 0;
    DamageCanvas::objects.clear();
    Player::isTaking = false;
    buildLevel();
    Player::start();
}

// The scenes go while the world, resources and store are still current, in case their objects use
// them on the way out. The pointers are cleared because they refer to members of this fixture,
// which is destroyed after each test.
void FightLevelTest::TearDown() {
    world.unloadAllScenes();
    World::setCurrent(nullptr);
    Resources::setCurrent(nullptr);
    setSettingsStore(nullptr);
}

void FightLevelTest::buildLevel() {
    using fight_fixture::kGround;
    auto scene = std::make_unique<Scene>("Map1");
    auto root = [&](const char* name) -> Object& { return scene->addRoot(std::make_unique<Object>(name)); };

    root("Game").add<Game>();
    Object& sounds = root("Sounds");
    sounds.add<SoundManager>();
    child(sounds, "btn").add<AudioSource>().setClip(shortClip());
    root("Inst").add<Inst>();

    Object& player = root("Player");
    player.add<Player>();
    auto model = resources.load<ObjectTemplate>("Models/Bear");
    // The loaded template is left as it is; the name, animator and collider below go onto a copy.
    std::unique_ptr<Object> body = Object::copyTree(*model->root);
    body->setName("player");
    body->add<Animator>();
    auto& collider = body->add<BoxCollider>();
    collider.size = {1.0f, 2.0f, 1.0f};
    // Sets the bear's body apart from the enemies' colliders, which stay on layer 0.
    collider.layer = 2;
    bear = &player.addChild(std::move(body));

    Object& camera = root("GameCamera");
    camera.setLocalPosition({0, 8, 6});
    Object& lens = child(camera, "Camera");
    lens.add<Camera>();
    withClips(lens, {"CameraShow", "CameraHide"});

    Object& path = root("MapPath");
    path.add<MapPath>();
    // The markers share one name, so only their order tells them apart: the start first, then the
    // way down the path.
    for (float z : {0.0f, -40.0f, -80.0f}) child(path, "P").setLocalPosition({0, kGround, z});

    Object& canvas = root("GameCanvas");
    canvas.add<Canvas>();
    Object& top = child(canvas, "Top");
    for (const char* vital : {"healthBar", "shieldBar", "manaBar"}) addVital(top, vital);
    addFightPanel(canvas);

    // Parked far from the fight; the mark is expected back at z -1000 once no enemy is left.
    root("GameEnemyMark").setLocalPosition({0, 0.1f, -1000});
    withClips(root("GameIce"), {"iceShow", "iceHide"});
    withClips(root("GameLightning"), {"lightning"});

    Object& popups = root("DamageCanvas");
    popups.add<Canvas>();
    popups.add<DamageCanvas>();
    addPopupTemplate(popups, "Damage", {"Health", "Shield"});
    addPopupTemplate(popups, "Reward", {"Coins", "XP"});

    level = &world.addScene(std::move(scene));
}

// The group built here is only a pattern and is freed on return, so work with the object that
// instantiate gives back. The counter keeps names distinct within a test: Group1, Group2 and so
// on.
Object& FightLevelTest::addGroup(const std::vector<EnemyType>& types, Vec3 at, float triggerRadius) {
    auto group = fight_fixture::makeGroup("Group" + std::to_string(++groups_), types, at, triggerRadius);
    return world.instantiate(*group, nullptr, level);
}

// `i` counts from 0 in the order the kinds were given. The child must exist and carry an Enemy, as
// the result is dereferenced directly.
Enemy& FightLevelTest::enemyOf(Object& group, int i) {
    return *group.child(static_cast<std::size_t>(i))->get<Enemy>();
}

void FightLevelTest::steps(int n) {
    for (int i = 0; i < n; ++i) world.fixedStep();
}

// The condition is tested before each step and once more after the last, so nothing is stepped if
// it already holds. A limit of 3 means at most three steps and four tests.
bool FightLevelTest::stepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        world.fixedStep();
    }
    return done();
}

// Call it with no fight going on: if Player::isFight is already true, the wait ends at once,
// before the new group has arrived. The pointers belong to the world and are good only until the
// enemy or its group is destroyed.
std::vector<Enemy*> FightLevelTest::startFight(const std::vector<EnemyType>& types) {
    Object& group = addGroup(types);
    EXPECT_TRUE(stepUntil([] { return Player::isFight; })) << "the fight did not begin";
    std::vector<Enemy*> enemies;
    for (int i = 0; i < static_cast<int>(types.size()); ++i) enemies.push_back(&enemyOf(group, i));
    return enemies;
}

// Already true on the bear's turn, so it only waits if an action was started first.
bool FightLevelTest::finishTurn() {
    return stepUntil([] { return Player::isDie || !Player::isFight || bearsTurn(); });
}

// A failed ASSERT leaves this function but not the calling test, which goes on with the failure
// recorded.
void FightLevelTest::playTurn(ActiveType type, const BearStuff& stuff) {
    ASSERT_TRUE(bearsTurn()) << "not the bear's turn";
    ASSERT_TRUE(Player::fightActive(type, stuff));
    ASSERT_TRUE(finishTurn()) << "the turn did not come back to the bear";
}

// Press and release go into separate frames, so that one frame runs with the touch down; the
// shared id 1 makes them the same touch.
void FightLevelTest::tap(Vec3 point) {
    Vec3 screen = Player::cameraObj->worldToScreenPoint(point);
    input->queueTouch(1, {screen.x, screen.y}, true);
    world.frame(0);
    input->queueTouch(1, {screen.x, screen.y}, false);
    world.frame(0);
}

// Places the camera 8 units behind the bear's starting point, not behind where it stands now. Yaw
// 180 turns the view from +z to -z.
void FightLevelTest::lookPastTheBear() {
    Player::camera->setPosition({0, fight_fixture::kGround + 1, 8});
    Player::camera->setRotation(Quat::yaw(180));
}

// Goes straight to the button and not through `input`, so unlike tap it does not depend on where
// the camera looks.
void FightLevelTest::click(const std::string& path) {
    Object* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    o->get<Button>()->click();
}

FightPanel& FightLevelTest::panel() const {
    return *world.find("GameCanvas/FightPanel")->get<FightPanel>();
}

// ASSERT macros need a void function, so a missing label is recorded with ADD_FAILURE and an empty
// string is returned.
std::string FightLevelTest::text(const std::string& path) const {
    Object* o = world.find(path);
    TextLabel* label = o ? o->get<TextLabel>() : nullptr;
    if (!label) {
        ADD_FAILURE() << "no text label at " << path;
        return {};
    }
    return label->text;
}

// Reports a missing image in the same way as text, and returns -1 in place of a fill.
float FightLevelTest::fill(const std::string& path) const {
    Object* o = world.find(path);
    Image* image = o ? o->get<Image>() : nullptr;
    if (!image) {
        ADD_FAILURE() << "no image at " << path;
        return -1;
    }
    return image->fillAmount();
}
