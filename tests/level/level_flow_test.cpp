// The level flow: stars by time, unlocking, the payout, the end screen's counters, the timer's
// text and gauge, pausing, and the two faults it guards against (a win on the last level, and a
// level ended twice).
#include <gtest/gtest.h>

#include "level/map_info.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"

using namespace platform;

namespace {

// A level screen with just the objects the level flow binds.
struct LevelFlowTest : ::testing::Test {
    // Declared before the world, so it is destroyed after it; each test gets a new fixture and so
    // starts with an empty store.
    MemoryStore store;
    World world;
    // Not owned: it points into the scene that SetUp hands to the world.
    MapInfo* info = nullptr;

    // The names given here form the paths that the tests look up later, such as
    // "EndCanvas/Wrap/Stars", so a renamed object must be renamed in both places.
    void SetUp() override {
        setSettingsStore(&store);
        World::setCurrent(&world);
        world.addSystem(std::make_unique<AudioSystem>());
        auto scene = std::make_unique<Scene>("Game");
        Object& end = scene->addRoot(std::make_unique<Object>("EndCanvas"));
        Object& wrap = end.addChild(std::make_unique<Object>("Wrap"));
        wrap.add<Animation>();
        for (const char* label : {"Coins", "XP"})
            wrap.addChild(std::make_unique<Object>(label)).add<TextLabel>();
        for (const char* text : {"WinText", "LoseText"})
            wrap.addChild(std::make_unique<Object>(text)).add<CanvasGroup>();
        for (const char* image : {"TextBg", "Stars"})
            wrap.addChild(std::make_unique<Object>(image)).add<Image>();
        scene->addRoot(std::make_unique<Object>("PauseCanvas"))
            .addChild(std::make_unique<Object>("Wrap"))
            .add<Animator>();
        Object& canvas = scene->addRoot(std::make_unique<Object>("GameCanvas"));
        Object& time = canvas.addChild(std::make_unique<Object>("Time"));
        time.addChild(std::make_unique<Object>("Text")).add<TextLabel>();
        time.addChild(std::make_unique<Object>("Stars")).add<Image>();
        info = &scene->addRoot(std::make_unique<Object>("MapInfo")).add<MapInfo>();
        // These two limits decide every star count below: up to and including 30 s gives three
        // stars, up to and including 60 s two, anything longer one.
        info->goldTime = 30;
        info->silverTime = 60;
        scene->addRoot(std::make_unique<Object>("Game")).add<Game>();
        // Only the owning pointer moves, not the scene itself, so info stays valid.
        world.addScene(std::move(scene));
    }
    // Runs before the members are destroyed, so the two globals let go of the store and the world
    // while both still exist.
    void TearDown() override {
        setSettingsStore(nullptr);
        World::setCurrent(nullptr);
    }

    // The path must name an existing object that carries a TextLabel, because neither lookup is
    // checked.
    std::string text(const char* path) { return world.find(path)->get<TextLabel>()->text; }
    float fill(const char* path) { return world.find(path)->get<Image>()->fillAmount(); }
    // Plays `seconds` of the level in fixed steps of 0.02 s.
    void play(float seconds) {
        // Here t only counts the steps; the world advances by its own fixed step. The small margin
        // keeps rounding in the sum from adding a step: play(0.04f) runs for t = 0 and 0.02 and
        // then stops.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.fixedStep();
    }
};

TEST_F(LevelFlowTest, StarsFollowTheTimeAtTheBoundaries) {
    struct Case {
        float time;
        int stars;
    };
    // 30.02 and 60.02 lie one fixed step past each limit, so the cases pin both limits as
    // inclusive.
    for (Case c : {Case{30, 3}, Case{30.02f, 2}, Case{60, 2}, Case{60.02f, 1}}) {
        // Set again in each round because a win selects the next level; without this the second
        // round would store its stars for level 2.
        store.setInt("LevelSelected", 1);
        Game::start();
        Game::levelTime = c.time;
        Game::end(false);
        // The default of -1 tells a key that was not written from a stored count.
        EXPECT_EQ(store.getInt("Level1Stars", -1), c.stars) << c.time;
    }
}

TEST_F(LevelFlowTest, AWinOnTheHighestLevelUnlocksTheNextAndSelectsIt) {
    store.setInt("LevelSelected", 3);
    // The selected level equals the highest one, which is what makes this win unlock: both keys go
    // from 3 to 4.
    store.setInt("LevelMax", 3);
    Game::start();
    Game::end(false);
    EXPECT_EQ(store.getInt("LevelMax", 0), 4);
    EXPECT_EQ(store.getInt("LevelSelected", 0), 4);

    // A win on an earlier level selects the next one and unlocks nothing; worse stars replace better.
    store.setInt("LevelSelected", 1);
    store.setInt("Level1Stars", 3);
    Game::start();
    // Ends past the silver limit of 60 s, so this win earns one star against the three already
    // stored.
    play(70);
    Game::end(false);
    EXPECT_EQ(store.getInt("LevelMax", 0), 4);
    EXPECT_EQ(store.getInt("LevelSelected", 0), 2);
    EXPECT_EQ(store.getInt("Level1Stars", 0), 1);
}

TEST_F(LevelFlowTest, AWinOnTheLastLevelStaysOnTheMap) {
    // 16 is the last level, so neither key may move on to 17.
    store.setInt("LevelSelected", 16);
    store.setInt("LevelMax", 16);
    Game::start();
    Game::end(false);
    EXPECT_EQ(store.getInt("LevelMax", 0), 16);
    EXPECT_EQ(store.getInt("LevelSelected", 0), 16);
}

TEST_F(LevelFlowTest, ADeathPaysOutButKeepsTheMapAsItWas) {
    store.setInt("LevelSelected", 2);
    store.setInt("LevelMax", 2);
    store.setInt("Level2Stars", 2);
    Game::start();
    // The earnings are set after start, which clears what an earlier level left.
    Game::levelCoins = 30;
    Game::levelExp = 60;
    Game::end(true);
    EXPECT_EQ(Game::coins, 30);
    // The payout has to reach the store as well as the running total.
    EXPECT_EQ(store.getInt("Coins", 0), 30);
    EXPECT_EQ(store.getInt("Exp", 0), 60);
    EXPECT_EQ(Game::level, 2);  // 60 passes the first threshold (50)
    EXPECT_EQ(store.getInt("LevelSelected", 0), 2);
    EXPECT_EQ(store.getInt("LevelMax", 0), 2);
    EXPECT_EQ(store.getInt("Level2Stars", 0), 2);
    // The end screen shows no stars for a death, although the two stars stored for the level are
    // kept.
    EXPECT_FLOAT_EQ(fill("EndCanvas/Wrap/Stars"), 0);
    EXPECT_EQ(world.find("EndCanvas/Wrap/LoseText")->get<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(world.find("EndCanvas/Wrap/WinText")->get<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(world.find("EndCanvas/Wrap/TextBg")->get<Image>()->color, (Color{1, 0.4f, 0.45f, 0.4f}));
}

TEST_F(LevelFlowTest, ALevelEndsOnceSoNothingIsPaidTwice) {
    Game::start();
    Game::levelCoins = 40;
    // Only this first call counts. Had the second paid too, the total would be 80, and the third,
    // a win, must not unlock a level after the death.
    Game::end(true);
    Game::end(true);
    Game::end(false);
    EXPECT_EQ(Game::coins, 40);
    EXPECT_EQ(store.getInt("LevelMax", 1), 1);
}

TEST_F(LevelFlowTest, CountersEaseUpInTruncatedStepsAndSettleOnTheExactValues) {
    Game::start();
    Game::levelCoins = 137;
    Game::levelExp = 45;
    Game::end(false);
    // Below any count that can be shown, so the first reading passes the check against going
    // backwards.
    int previous = -1;
    int steps = 0;
    // The limit turns a counter that does not settle into a failed check below instead of an
    // endless loop.
    while (Game::isLevelCountersAnim && steps < 1000) {
        world.fixedStep();
        int shown = std::stoi(text("EndCanvas/Wrap/Coins"));
        // Together the two checks say that the count neither overshoots its target nor drops back
        // on the way.
        EXPECT_LE(shown, 137);
        EXPECT_GE(shown, previous);
        previous = shown;
        ++steps;
    }
    EXPECT_FALSE(Game::isLevelCountersAnim);
    EXPECT_EQ(text("EndCanvas/Wrap/Coins"), "137");
    EXPECT_EQ(text("EndCanvas/Wrap/XP"), "45");

    // With nothing won the counters stop on the first step.
    Game::start();
    // The new start has to clear both the ended state and the 137 coins of the first round, or the
    // label would not come to show 0.
    Game::end(false);
    world.fixedStep();
    EXPECT_FALSE(Game::isLevelCountersAnim);
    EXPECT_EQ(text("EndCanvas/Wrap/Coins"), "0");
}

TEST_F(LevelFlowTest, TheStarGaugeFollowsTheTime) {
    struct Case {
        float time;
        float gauge;
    };
    // One case for each band of the limits 30 and 60: a full gauge, two thirds, then one third.
    for (Case c : {Case{10, 1.0f}, Case{45, 0.6666667f}, Case{75, 0.33333334f}}) {
        Game::start();
        Game::levelTime = c.time;
        // The gauge is redrawn in the step; the 0.02 s it adds carries none of these times over a
        // limit.
        world.fixedStep();
        EXPECT_FLOAT_EQ(fill("GameCanvas/Time/Stars"), c.gauge) << c.time;
    }
}

TEST_F(LevelFlowTest, TheTimerShowsMinutesAndSeconds) {
    struct Case {
        float time;
        const char* shown;
    };
    // Seconds are cut off, not rounded, so 59.99 still shows 00:59, and minutes run on past 99
    // with no hours field.
    for (Case c : {Case{7, "00:07"}, Case{59.99f, "00:59"}, Case{60, "01:00"}, Case{90, "01:30"},
                   Case{6000, "100:00"}}) {
        Game::start();
        // Starts one step short because the step adds 0.02 s before the text is written: 6.98
        // becomes 7 and shows 00:07.
        Game::levelTime = c.time - 0.02f;
        world.fixedStep();
        EXPECT_EQ(text("GameCanvas/Time/Text"), c.shown) << c.time;
    }
}

TEST_F(LevelFlowTest, PauseStopsTheClockAndResumeActsOnlyWhenPaused) {
    Game::start();
    Game::pause();
    // A repeated pause must not need a second resume; the single one below undoes both.
    Game::pause();
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(audioPaused());
    EXPECT_TRUE(world.find("PauseCanvas/Wrap")->get<Animator>()->getBool("show"));
    // Half a second of frames passes with the time scale at 0, so the level time must not move.
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Game::levelTime, 0);
    Game::resume();
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(audioPaused());
    // A scale that differs from the 1 a real resume sets, so an unwanted resume would show.
    world.time().timeScale = 0.5f;
    Game::resume();  // not paused: nothing changes
    EXPECT_EQ(world.time().timeScale, 0.5f);
}

}  // namespace
