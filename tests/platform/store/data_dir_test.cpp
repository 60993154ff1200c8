// The data folder: flag, then IRONPAW_DATA_DIR, then XDG_DATA_HOME, then HOME.
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>

namespace platform {
namespace {

// Checks which folder resolveDataDir picks for different mixes of flag and environment variables.
// The environment belongs to the whole process, so each case first saves the three variables in a
// guard object, then overwrites them, resolves, and lets the guard's destructor put the old values
// back. The table of cases covers each source in turn, plus empty and relative values.
constexpr std::array<const char*, 3> kVariables = {"IRONPAW_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the three variables for one case and puts the test process's own values back after it.
class DataDirEnvironment {
public:
    DataDirEnvironment() {
        // The value is copied into a string because the pointer from getenv may not survive a
        // later setenv. An unset variable stays nullopt, which is not the same as empty.
        for (std::size_t i = 0; i < kVariables.size(); ++i)
            if (const char* value = getenv(kVariables[i])) saved_[i] = value;
    }
    ~DataDirEnvironment() {
        for (std::size_t i = 0; i < kVariables.size(); ++i) assign(kVariables[i], saved_[i]);
    }
    // No value removes the variable, while an empty string sets it to empty; the cases need both.
    // The 1 lets setenv replace an existing value.
    static void assign(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    std::array<std::optional<std::string>, 3> saved_;
};

struct DataDirCase {
    const char* name;
    std::optional<std::string> flag, ironpawDataDir, xdgDataHome, home;
    std::string expected;
};

class DataDirResolution : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirResolution, TakesTheFirstSourceThatIsSet) {
    const DataDirCase& c = GetParam();
    // Must be built before the first assign, or it would save the case's values instead of the
    // process's own.
    DataDirEnvironment restore;
    DataDirEnvironment::assign("IRONPAW_DATA_DIR", c.ironpawDataDir);
    DataDirEnvironment::assign("XDG_DATA_HOME", c.xdgDataHome);
    DataDirEnvironment::assign("HOME", c.home);
    EXPECT_EQ(resolveDataDir(c.flag), std::filesystem::path(c.expected));
}

// The relative flag "saves" is taken as it is, but the relative XDG value "rel" is passed over for
// HOME. The last case leaves HOME empty, not unset, and expects an empty path.
INSTANTIATE_TEST_SUITE_P(
    DataDir, DataDirResolution,
    ::testing::Values(
        DataDirCase{"FlagWinsOverEverything", "saves", "/env", "/xdg", "/home/b", "saves"},
        DataDirCase{"IronpawVariable", std::nullopt, "/env", "/xdg", "/home/b", "/env"},
        DataDirCase{"XdgDataHome", std::nullopt, std::nullopt, "/xdg", "/home/b", "/xdg/ironpaw"},
        DataDirCase{"Home", std::nullopt, std::nullopt, std::nullopt, "/home/b",
                    "/home/b/.local/share/ironpaw"},
        DataDirCase{"EmptyVariablesCountAsUnset", std::nullopt, "", "", "/home/b",
                    "/home/b/.local/share/ironpaw"},
        DataDirCase{"RelativeXdgDataHomeIsIgnored", std::nullopt, std::nullopt, "rel", "/home/b",
                    "/home/b/.local/share/ironpaw"},
        DataDirCase{"NothingSetGivesNoFolder", std::nullopt, std::nullopt, std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
