// Steady frames allocate nothing: the real game, headless, in the hub and in a level, counted by a
// replacement of the global allocation functions that only counts while a test asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "level/player.h"
#include "platform/store/memory_store.h"
#include "shell/headless_game.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

struct SteadyState : ::testing::Test {
    // Allocations made by `frames` frames of 1/60 s.
    static long allocationsOver(Engine& engine, int frames) {
        allocations = 0;
        counting = true;
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
        counting = false;
        return allocations;
    }
};

TEST_F(SteadyState, TheHubAndALevelRunWithoutAllocating) {
    MemoryStore store;
    setSettingsStore(&store);
    {
        HeadlessGame game;
        Engine& engine = game.engine();
        game.waitForHub();
        EXPECT_EQ(allocationsOver(engine, 120), 0) << "in the hub";

        game.enterSelectedLevel();
        ASSERT_NE(engine.world().sceneNamed("Game"), nullptr);
        for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);  // the timer text has grown to its size
        EXPECT_EQ(allocationsOver(engine, 120), 0) << "in a level";

        for (int i = 0; i < 3000 && !Player::isFight; ++i) engine.frame(1.0f / 60);
        ASSERT_TRUE(Player::isFight) << "the bear met no enemy";
        for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);  // the panel is up, the bear's turn waits
        EXPECT_EQ(allocationsOver(engine, 120), 0) << "in a fight, on the bear's turn";
        // A whole turn: the bear's blow, the enemy's answer and their numbers.
        ASSERT_TRUE(Player::fightActive(Player::ActiveType::Hit, BearStuff::defStuff));
        EXPECT_EQ(allocationsOver(engine, 240), 0) << "in a fight, through a turn";
    }
    setSettingsStore(nullptr);
}

}  // namespace
