// The scene flow's queue: one step per fixed step, none while the loading screen's clip plays or
// a scene is still being loaded, and the right scenes at the end of each sequence.
#include "shell/loader.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"
#include "platform/core/world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"

using namespace platform;

namespace {

// A world whose scenes are built in code: the first scene carries the Loader, and the loading
// screen's two clips each last 0.1 s.
class LoaderTest : public ::testing::Test {
protected:
    MemoryStore store;
    World world;

    void SetUp() override {
        setSettingsStore(&store);
        World::setCurrent(&world);
        Loader::actions.clear();
        Loader::currentLevel = 0;
        world.addSystem(std::make_unique<AnimationSystem>());
        world.setSceneSource([](const std::string& name) { return makeScene(name); });
        auto boot = std::make_unique<Scene>("Boot");
        boot->addRoot(std::make_unique<Object>("Game")).add<Game>();
        boot->addRoot(std::make_unique<Object>("Loader")).add<Loader>();
        world.addScene(std::move(boot));
        world.frame(0);  // the loading screen and the hub arrive
    }
    void TearDown() override {
        Loader::actions.clear();
        world.unloadAllScenes();
        setSettingsStore(nullptr);
        World::setCurrent(nullptr);
    }

    static std::unique_ptr<Scene> makeScene(const std::string& name) {
        auto scene = std::make_unique<Scene>(name);
        Object& root =
            scene->addRoot(std::make_unique<Object>(name == "Loading" ? "LoadingCanvas" : name + "Root"));
        if (name == "Game")  // the level screen's timer, which the level's start binds
            scene->addRoot(std::make_unique<Object>("GameCanvas"))
                .addChild(std::make_unique<Object>("Time"))
                .addChild(std::make_unique<Object>("Text"))
                .add<TextLabel>();
        if (name == "Loading") {
            auto& anim = root.addChild(std::make_unique<Object>("Wrap")).add<Animation>();
            for (const char* clip : {"CanvasShow", "CanvasHide"}) {
                auto c = std::make_shared<AnimationClip>();
                c->name = clip;
                c->length = 0.1f;
                anim.addClip(c);
            }
        }
        return scene;
    }

    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < world.sceneCount(); ++i) names.push_back(world.scene(i)->name());
        return names;
    }
    // Runs frames of 0.02 s (one fixed step each) until the queue is empty.
    int drain() {
        int frames = 0;
        while (!Loader::actions.empty() && frames < 500) {
            world.frame(0.02f);
            ++frames;
        }
        world.frame(0.02f);
        return frames;
    }
};

TEST_F(LoaderTest, LaunchLoadsTheLoadingScreenAndTheHubWithoutTheQueue) {
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Boot", "Loading", "Hub"}));
    EXPECT_TRUE(Loader::loadingAnimation);
    EXPECT_TRUE(Loader::actions.empty());
}

TEST_F(LoaderTest, GoingToLevelThreeRunsEachStepInItsOwnStepAfterTheClip) {
    store.setInt("LevelSelected", 3);
    Loader::LoadGame();
    ASSERT_EQ(Loader::actions.size(), 6u);
    world.frame(0.02f);  // ShowLoading: the clip starts
    EXPECT_EQ(Loader::actions.size(), 5u);
    EXPECT_TRUE(Loader::loadingAnimation->isPlaying("CanvasShow"));
    // While the clip plays nothing else runs: the hub is still there.
    for (int i = 0; i < 3; ++i) world.frame(0.02f);
    EXPECT_EQ(Loader::actions.size(), 5u);
    EXPECT_NE(world.sceneNamed("Hub"), nullptr);
    drain();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Boot", "Loading", "Game", "Map3"}));
    EXPECT_EQ(Loader::currentLevel, 3);
    EXPECT_TRUE(Game::levelPlaying);
}

TEST_F(LoaderTest, AStepWaitsForTheScenesAnEarlierStepAskedFor) {
    Loader::LoadGame();
    // Several fixed steps in one long frame: the level's start must not run before "Game" and
    // its map have finished loading at the frame's end.
    world.time().maxFixedStepsPerFrame = 50;
    while (!Loader::loadingAnimation->isPlaying() && !Loader::actions.empty()) world.frame(0.02f);
    world.frame(0.5f);
    world.frame(0.5f);
    drain();
    EXPECT_NE(world.sceneNamed("Game"), nullptr);
    EXPECT_NE(world.sceneNamed("Map1"), nullptr);
    EXPECT_TRUE(Game::levelPlaying);
    EXPECT_TRUE(Game::levelTimeText) << "the level started before its screen was loaded";
}

TEST_F(LoaderTest, ASecondPlayAndASecondReturnDoNotLoadTwice) {
    Loader::LoadGame();
    Loader::LoadGame();
    EXPECT_EQ(Loader::actions.size(), 6u);
    drain();
    Loader::LoadGame();  // a level is loaded already
    EXPECT_TRUE(Loader::actions.empty());
    Loader::LoadHub();
    Loader::LoadHub();
    EXPECT_EQ(Loader::actions.size(), 5u);
    drain();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Boot", "Loading", "Hub"}));
}

TEST_F(LoaderTest, ReplayLoadsTheLevelSelectedNow) {
    Loader::LoadGame();
    drain();
    store.setInt("LevelSelected", 2);  // as a win on level 1 leaves it
    Loader::ReloadGame();
    drain();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Boot", "Loading", "Game", "Map2"}));
    EXPECT_EQ(Loader::currentLevel, 2);
}

}  // namespace
