// --bench-hide on the command line: a path that goes with the frame bench, and a clear reason
// when it is given without one or without the bench.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/options.h"

namespace {

using platform::parseOptions;

TEST(BenchHideOption, TakesAPathWithTheFrameBenchAndSaysWhatIsMissingOtherwise) {
    const struct {
        std::vector<std::string> args;
        const char* hidden;
        const char* error;
    } cases[] = {
        {{"--bench-frames", "300", "--scene", "Map1", "--bench-hide", "Enemies"}, "Enemies", ""},
        {{"--bench-hide", "Enemies/Group1", "--bench-frames", "10"}, "Enemies/Group1", ""},
        {{"--bench-hide", "Enemies"}, "", "--bench-hide goes with --bench-frames N"},
        {{"--bench-frames", "10", "--bench-hide"},
         "",
         "--bench-hide needs an object's path, such as Enemies"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error) << c.args.back();
        if (*c.error == '\0') {
            EXPECT_EQ(parsed.options.benchHide, c.hidden);
        }
    }
}

}  // namespace
