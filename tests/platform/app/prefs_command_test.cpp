// The prefs command: a table of argument lists with the exit code, the output and the store after.
#include "platform/app/prefs_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <sstream>

#include "platform/store/sqlite_store.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The store's contents in a form independent of the command's own formatting.
std::string describe(SettingsStore& store) {
    std::string out;
    // Entries are joined by one space in the order the store gives them. The expected texts have
    // the keys sorted, so a change in that order would break the comparisons.
    for (const auto& entry : store.entries()) {
        out += out.empty() ? "" : " ";
        // A number is written bare and a text in single quotes, so a 42 stored as an integer and a
        // "42" stored as a text read differently: A=42 against A='42'.
        if (const auto* number = std::get_if<std::int64_t>(&entry.value))
            out += entry.key + "=" + std::to_string(*number);
        else
            out += entry.key + "='" + std::get<std::string>(entry.value) + "'";
    }
    return out;
}

// Must agree with the two values that the test body writes for a seeded row; change them together.
constexpr const char* kSeed = "Coins=100 EStuffweapon='Axe'";

struct PrefsCase {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's data folder
    bool seeded;                    // the store holds kSeed before the command
    // 0 for success, 2 for arguments the command refuses, and 1 when the arguments are fine but
    // the key is not there. The separate tests at the end also expect 1 for a store that cannot be
    // created or written.
    int exitCode;
    std::string out;
    // An empty text differs from nothing: it means that the store exists and has no entries. A row
    // with nothing here must not be seeded, since seeding creates the folder.
    std::optional<std::string> storeAfter;  // nothing: the data folder must not exist
};

class PrefsCommand : public ::testing::TestWithParam<PrefsCase> {
protected:
    void SetUp() override {
        // A command that wrongly ignored --data-dir would land here, not in the user's home.
        const char* previous = getenv("IRONPAW_DATA_DIR");
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (previous) savedEnv = previous;
        setenv("IRONPAW_DATA_DIR", (dir / "from-env").c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so it is put back for the tests that
        // follow. The optional keeps a variable that was unset apart from one that was set to an
        // empty text.
        if (savedEnv)
            setenv("IRONPAW_DATA_DIR", savedEnv->c_str(), 1);
        else
            unsetenv("IRONPAW_DATA_DIR");
    }

    test::TempDir dir;
    // Built from `dir`, so it must be declared after it. This just forms the path; the folder is
    // not created, and the rows that expect no store rely on that.
    fs::path data = dir / "data";
    std::optional<std::string> savedEnv;
};

TEST_P(PrefsCommand, GivesTheExpectedExitOutputAndStore) {
    const PrefsCase& c = GetParam();
    if (c.seeded) {
        // The store is closed at the end of this block, before the command opens the same folder.
        auto store = SqliteStore::open(data);
        store->setInt("Coins", 100);
        store->setString("EStuffweapon", "Axe");
    }
    std::vector<std::string> args = c.args;
    // Works on a copy, as the parameter is const and the folder's path is not known until the test
    // runs. A word is replaced when the whole of it is "@".
    for (auto& word : args)
        if (word == "@") word = data.string();

    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand(args, out, err), c.exitCode) << err.str();
    EXPECT_EQ(out.str(), c.out);
    // A failure must give exactly one line: the first newline is also the last character, and
    // there is text before it. With an empty text, find gives npos and size() - 1 wraps round to
    // the same value, so the comparison alone would pass; the size check catches that case.
    if (c.exitCode == 0)
        EXPECT_EQ(err.str(), "");
    else
        EXPECT_TRUE(err.str().find('\n') == err.str().size() - 1 && err.str().size() > 1) << err.str();

    // Holds for the failing rows too: a bad --data-dir must not fall back to the folder from the
    // environment.
    EXPECT_FALSE(fs::exists(dir / "from-env"));
    // Opening a store creates its folder, so the rows that expect none test the path instead of
    // looking inside.
    if (c.storeAfter) {
        std::ostringstream log;
        auto store = SqliteStore::open(data, log);
        EXPECT_EQ(describe(*store), *c.storeAfter);
    } else {
        EXPECT_FALSE(fs::exists(data)) << "the store was created";
    }
}

// A value that is a whole number is stored as an integer, and others such as 12abc, 1.5 or an
// empty one as a text. With --string the value stays as typed: 007 keeps its zeros, and
// 99999999999, far above the 32-bit limit of 2147483647, is accepted. The option may come before
// or after the subcommand, and -5 is read as a value although it starts with a dash.
INSTANTIATE_TEST_SUITE_P(
    PrefsCommandGood, PrefsCommand,
    ::testing::Values(
        PrefsCase{"ListShowsTypes",
                  {"list", "--data-dir", "@"},
                  true,
                  0,
                  "Coins = 100\nEStuffweapon = \"Axe\"\n",
                  kSeed},
        PrefsCase{"ListOfAFreshStore", {"list", "--data-dir", "@"}, false, 0, "", ""},
        PrefsCase{"GetInteger", {"get", "Coins", "--data-dir", "@"}, true, 0, "100\n", kSeed},
        PrefsCase{"GetStringAsStored", {"--data-dir", "@", "get", "EStuffweapon"}, true, 0, "Axe\n", kSeed},
        PrefsCase{"SetInteger",
                  {"set", "Level", "3", "--data-dir", "@"},
                  true,
                  0,
                  "",
                  "Coins=100 EStuffweapon='Axe' Level=3"},
        PrefsCase{"SetNegative",
                  {"set", "Coins", "-5", "--data-dir", "@"},
                  true,
                  0,
                  "",
                  "Coins=-5 EStuffweapon='Axe'"},
        PrefsCase{"SetInt32Limits",
                  {"set", "Coins", "-2147483648", "--data-dir", "@"},
                  true,
                  0,
                  "",
                  "Coins=-2147483648 EStuffweapon='Axe'"},
        PrefsCase{"SetReplacesType",
                  {"set", "Coins", "Axe", "--data-dir", "@"},
                  true,
                  0,
                  "",
                  "Coins='Axe' EStuffweapon='Axe'"},
        PrefsCase{
            "NotAWholeNumberIsAString", {"set", "A", "12abc", "--data-dir", "@"}, false, 0, "", "A='12abc'"},
        PrefsCase{"DecimalIsAString", {"set", "A", "1.5", "--data-dir", "@"}, false, 0, "", "A='1.5'"},
        PrefsCase{
            "ForcedString", {"set", "A", "007", "--string", "--data-dir", "@"}, false, 0, "", "A='007'"},
        PrefsCase{
            "ForcedStringFirst", {"--string", "set", "A", "42", "--data-dir", "@"}, false, 0, "", "A='42'"},
        PrefsCase{"ForcedStringOutOfRange",
                  {"set", "A", "99999999999", "--string", "--data-dir", "@"},
                  false,
                  0,
                  "",
                  "A='99999999999'"},
        PrefsCase{"EmptyString", {"set", "A", "", "--data-dir", "@"}, false, 0, "", "A=''"},
        PrefsCase{"Delete", {"delete", "Coins", "--data-dir", "@"}, true, 0, "", "EStuffweapon='Axe'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows with std::nullopt show that bad arguments are refused before a store is created. 2147483648
// and -2147483649 are one step outside the 32-bit range; they are refused and not stored as a
// text, although 12abc is. An option after --data-dir is not taken as the folder's name. The last
// two rows have valid arguments and a missing key, so they exit with 1 and leave the store as it
// was.
INSTANTIATE_TEST_SUITE_P(
    PrefsCommandBad, PrefsCommand,
    ::testing::Values(
        PrefsCase{"NoSubcommand", {"--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"UnknownSubcommand", {"lst", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"ListWithAWord", {"list", "Coins", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"GetWithoutKey", {"get", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"GetTwoKeys", {"get", "A", "B", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"GetEmptyKey", {"get", "", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"SetWithoutValue", {"set", "A", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"SetExtraWord", {"set", "A", "1", "2", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"SetEmptyKey", {"set", "", "5", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"DeleteWithoutKey", {"delete", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"AboveInt32", {"set", "Coins", "2147483648", "--data-dir", "@"}, true, 2, "", kSeed},
        PrefsCase{"BelowInt32", {"set", "A", "-2147483649", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{
            "StringWithoutSet", {"get", "Coins", "--string", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"DataDirWithoutFolder", {"list", "--data-dir"}, false, 2, "", std::nullopt},
        PrefsCase{"DataDirFollowedByOption",
                  {"set", "A", "1", "--data-dir", "--string"},
                  false,
                  2,
                  "",
                  std::nullopt},
        PrefsCase{"DataDirTwice", {"list", "--data-dir", "@", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"UnknownOption", {"list", "--verbose", "--data-dir", "@"}, false, 2, "", std::nullopt},
        PrefsCase{"GetMissingKey", {"get", "Nope", "--data-dir", "@"}, true, 1, "", kSeed},
        PrefsCase{"DeleteMissingKey", {"delete", "Nope", "--data-dir", "@"}, true, 1, "", kSeed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsCommandStore, ADataFolderThatCannotBeCreatedFailsWithOneLine) {
    test::TempDir dir;
    // "file" is a regular file, so a folder beneath it cannot be created, whatever rights the user
    // running the test has.
    test::writeFile(dir / "file", "");
    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand({"set", "Coins", "1", "--data-dir", (dir / "file/data").string()}, out, err),
              1);
    std::string message = err.str();
    EXPECT_NE(message.find("cannot create the data folder"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

TEST(PrefsCommandStore, AWriteLockedOutFailsAndDoesNotLandLater) {
    test::TempDir dir;
    // The temporary store is closed at the end of this statement, so the database file exists and
    // is free when the second connection opens it.
    SqliteStore::open(dir.path())->setInt("Coins", 5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, without writing anything. Until
    // that transaction ends, the command's own connection cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand({"set", "Coins", "7", "--data-dir", dir.path().string()}, out, err), 1);
    EXPECT_EQ(runPrefsCommand({"delete", "Coins", "--data-dir", dir.path().string()}, out, err), 1);
    // Frees the lock without a change, so that a write still waiting would have its chance to land
    // before the store is read again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A 7 here would mean that the set landed late, and the default of 0 that the delete did.
    EXPECT_EQ(SqliteStore::open(dir.path())->getInt("Coins", 0), 5);
    EXPECT_NE(err.str().find("could not write \"Coins\" (database is locked)\n"), std::string::npos)
        << err.str();
}

TEST(PrefsCommandStore, ListKeepsEveryEntryOnOneLine) {
    test::TempDir dir;
    {
        // This block closes the store before the command reads it.
        auto store = SqliteStore::open(dir.path());
        store->setString("Note", "say \"hi\"\nback\\slash");
        store->setInt("odd key", 1);
    }
    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand({"list", "--data-dir", dir.path().string()}, out, err), 0);
    // The text holds a real newline, which would split the entry over two lines; it comes out as a
    // backslash and an n, and quotes and backslashes are escaped too. A key with a space is put in
    // quotes, while Note stays bare.
    EXPECT_EQ(out.str(), "Note = \"say \\\"hi\\\"\\nback\\\\slash\"\n\"odd key\" = 1\n");
}

}  // namespace
}  // namespace platform
