// --render-scale on the command line: a share of the window, or automatic, and a clear reason for
// anything else.
#include <gtest/gtest.h>

#include "platform/app/options.h"

namespace {

using platform::parseOptions;

// Parses the option once per row and checks either the full error text or the two fields it fills.
// Values outside 0.5 to 1, such as 0.4 and 1.5, are refused, not clamped, and so is a number with
// text after it, such as 0.5x.
TEST(RenderScaleOption, TakesAShareOrAutoAndNamesWhatItWantsOtherwise) {
    const struct {
        const char* value;
        float share;  // 0: automatic
        bool good;
    } cases[] = {
        {"auto", 0, true}, {"1", 1.0f, true},  {"0.5", 0.5f, true}, {"0.75", 0.75f, true}, {"0.4", 0, false},
        {"1.5", 0, false}, {"half", 0, false}, {"", 0, false},      {"nan", 0, false},     {"0.5x", 0, false},
    };
    for (const auto& c : cases) {
        const auto parsed = parseOptions({"--render-scale", c.value});
        if (!c.good) {
            // The refused value is quoted in the error, even when it is empty.
            EXPECT_EQ(parsed.error,
                      std::string("--render-scale needs auto or a share of the window from 0.5 to "
                                  "1, not \"") +
                          c.value + "\"");
            continue;
        }
        EXPECT_EQ(parsed.error, "") << c.value;
        EXPECT_EQ(parsed.options.renderScaleAutomatic, c.share == 0) << c.value;
        if (c.share > 0) {
            // Exact comparison works because 0.5, 0.75 and 1 have exact float forms. A share that
            // was not set reads as 0 and fails.
            EXPECT_EQ(parsed.options.renderScale.value_or(0), c.share) << c.value;
        }
    }
    EXPECT_EQ(parseOptions({"--render-scale"}).error,
              "--render-scale needs auto or a share of the window from 0.5 to 1");
    // Without the option both fields stay unset, which keeps "not given" apart from "auto" and
    // from a share of 1.
    const auto unset = parseOptions({});
    EXPECT_FALSE(unset.options.renderScale.has_value());
    EXPECT_FALSE(unset.options.renderScaleAutomatic);
}

}  // namespace
