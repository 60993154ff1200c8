// The interface's batching: quads of a kind share a draw across quads they do not overlap, and
// never move past one they overlap; world quads keep their order.
#include "platform/render/gl/ui_batcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::gl;

namespace {

// Feeds short lists of quads to a UiBatcher and compares how it groups them into draws. Two fixed
// keys stand for two kinds of quad, and batchesOf turns each batch into a string of input
// positions, so an expected result shows both which quads share a draw and the order they are
// painted in. The same helper runs the movable and the fixed-order cases.
const UiBatchKey kPanel{0, 2}, kText{7, 8};

struct Quad {
    const UiBatchKey* key;
    UiQuadBounds at;
};

// The batches as strings of quad numbers in draw order, e.g. {"02", "1"}.
std::vector<std::string> batchesOf(const std::vector<Quad>& quads, bool movable) {
    UiBatcher batcher;
    // Quads are numbered by the order they are added, and the batches are read only after
    // finish().
    for (const Quad& q : quads) batcher.add(*q.key, q.at, movable);
    batcher.finish();
    std::vector<std::string> out;
    for (const auto& b : batcher.batches()) {
        std::string s;
        // A batch is a slice of order(), not a list of its own. Numbers are joined without a
        // separator, so a case must stay within ten quads to be readable.
        for (std::size_t i = b.first; i < b.first + b.count; ++i) s += std::to_string(batcher.order()[i]);
        out.push_back(s);
    }
    return out;
}

TEST(UiBatcher, QuadsShareADrawOnlyWherePaintingOrderAllows) {
    const UiQuadBounds left{0, 0, 10, 10}, right{20, 0, 30, 10}, overLeft{5, 5, 15, 15};
    // besideLeft shares only x 9 to 10 with left and starts past inLeft's end at 8, so it overlaps
    // the panel but not the caption.
    const UiQuadBounds inLeft{2, 2, 8, 8}, besideLeft{9, 0, 19, 10};
    const struct {
        const char* name;
        std::vector<Quad> quads;
        std::vector<std::string> batches;
    } cases[] = {
        {"two panels with their captions",
         {{&kPanel, left}, {&kText, left}, {&kPanel, right}, {&kText, right}},
         {"02", "13"}},
        {"a caption over a panel under a later panel",
         {{&kPanel, left}, {&kText, overLeft}, {&kPanel, overLeft}},
         {"0", "1", "2"}},
        {"a later panel clear of the caption joins the first one it overlaps",
         {{&kPanel, left}, {&kText, inLeft}, {&kPanel, besideLeft}},
         {"02", "1"}},
        {"a panel over a caption is drawn after it",
         {{&kPanel, left}, {&kText, inLeft}, {&kPanel, left}},
         {"0", "1", "2"}},
        {"a run of one kind is one draw", {{&kText, left}, {&kText, right}, {&kText, overLeft}}, {"012"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchesOf(c.quads, true), c.batches);
    }
}

TEST(UiBatcher, WorldQuadsKeepTheirOrder) {
    const UiQuadBounds left{0, 0, 10, 10}, right{20, 0, 30, 10};
    // Quad 2 is clear of quad 1, so movable quads would give "02", "1" here; only the false flag
    // keeps three draws.
    EXPECT_EQ(batchesOf({{&kPanel, left}, {&kText, left}, {&kPanel, right}}, false),
              (std::vector<std::string>{"0", "1", "2"}));
}

}  // namespace
