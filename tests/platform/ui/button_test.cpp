// Button handlers: order, changes made by a running handler, and copies that start empty.
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "ui_test_world.h"

using namespace platform;
using platform::test::UiTestWorld;

TEST(UiButton, HandlersChangedDuringAClickChangeTheNextClickOnly) {
    World world;
    Object& o = world.createObject("Play", nullptr, &world.addScene(std::make_unique<Scene>("S")));
    Button& b = o.add<Button>();
    std::vector<std::string> ran;
    b.addHandler([&] {
        ran.push_back("first");
        // A refresh: drop every handler, including this running one, and add a new one.
        b.removeAllHandlers();
        b.addHandler([&] { ran.push_back("replacement"); });
    });
    b.addHandler([&] { ran.push_back("second"); });
    b.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(b.handlerCount(), 1u);
    ran.clear();
    b.click();
    EXPECT_EQ(ran, (std::vector<std::string>{"replacement"}));
}

TEST(UiButton, ACloneStartsWithoutHandlers) {
    UiTestWorld w("ui");
    w.load("routing");
    Object& lower = w.at("Menu/Lower");
    auto& source = *lower.get<Button>();
    int clicks = 0;
    source.addHandler([&] { ++clicks; });
    source.interactable = false;
    Object& copy = w.world.instantiate(lower, &w.at("Menu"));
    Button& cloned = *copy.get<Button>();
    EXPECT_EQ(cloned.handlerCount(), 0u);
    EXPECT_FALSE(cloned.interactable);
    EXPECT_EQ(source.handlerCount(), 1u);
    cloned.click();
    EXPECT_EQ(clicks, 0);
}
