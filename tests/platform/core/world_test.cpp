#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/core/world.h"

using namespace platform;

TEST(World, Smoke) {
    World w;
    auto s = std::make_unique<Scene>("A");
    s->addRoot(std::make_unique<Object>("Root"));
    w.addScene(std::move(s));
    EXPECT_NE(w.find("Root"), nullptr);
}
