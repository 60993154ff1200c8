// The equipment menu's grid, in the real hub run in-process: its geometry, and a reopening
// before the last grid's delayed removal has run.
#include <gtest/gtest.h>

#include "headless_game.h"
#include "hub/hub.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace {

TEST(StuffMenuGrid, SlotsAndContentHeightFollowTheListLength) {
    // Slots come in whole rows of three and never fewer than nine, while the height counts just
    // the rows that hold entries, at 80 each: 4 entries keep 9 slots but take two rows, 160; 10
    // take four rows, so 12 slots and 320.
    const struct {
        int entries, slots;
        float height;
    } cases[] = {{2, 9, 80}, {3, 9, 80}, {4, 9, 160}, {8, 9, 240}, {9, 9, 240}, {10, 12, 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        EXPECT_EQ(Hub::slotCount(c.entries), c.slots);
        EXPECT_FLOAT_EQ(Hub::contentHeight(c.entries), c.height);
    }
    // Index 5 is the third column of the second row: 40 + 2 * 80 = 200 across and -12 - 80 = -92
    // down.
    EXPECT_EQ(Hub::checkPosition(0), (platform::Vec2{40, -12}));
    EXPECT_EQ(Hub::checkPosition(5), (platform::Vec2{200, -92}));
}

TEST(StuffMenuGrid, ReopeningBeforeTheOldGridIsRemovedKeepsTheNewGridWhole) {
    platform::MemoryStore store;
    platform::setSettingsStore(&store);
    {
        // The inner scope ends the game while its store is still set and alive.
        HeadlessGame game;
        game.waitForHub();
        Hub::showStuffMenu(BearStuff::getList("ring"), "ring");
        game.frames(30);
        Hub::hideStuffMenu();
        game.frames(6);  // a tenth of a second: the removal waits for 0.3 s
        Hub::showStuffMenu(BearStuff::getList("head"), "head");
        // A full second, well past the old grid's 0.3 s, so its removal has had its chance to hit
        // the new slots.
        game.frames(60);
        platform::Object* slots = Hub::stuffContentSlots.get();
        ASSERT_NE(slots, nullptr);
        ASSERT_EQ(slots->childCount(), 9u);
        for (std::size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            platform::Object* slot = slots->child(i);
            // The head list fills two slots; the other seven are dimmed and take no clicks.
            EXPECT_EQ(slot->get<platform::Button>()->handlerCount(), i < 2 ? 1u : 0u);
            EXPECT_FLOAT_EQ(slot->get<platform::CanvasGroup>()->alpha, i < 2 ? 1.0f : 0.2f);
        }
        EXPECT_FALSE(Hub::stuffNeedClean);
    }
    platform::setSettingsStore(nullptr);
}

}  // namespace
