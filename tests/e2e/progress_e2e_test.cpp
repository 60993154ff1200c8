// The game as a player's machine runs it: a fresh data folder, progress written by the prefs
// command, a damaged store file, bad command lines and bad content files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/driver_client.h"

using testing_support::DriverClient;
using testing_support::Json;
using testing_support::runBinary;
using testing_support::TempDir;

namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison with the damaged store
// needs. A file that can't be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts line ends, not pieces of text: "a\nb" gives 1 and "a" gives 0. A message expected to be
// one line must therefore also end with a newline.
long lines(const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
}

TEST(ProgressE2E, FreshDataFolderShowsFreshProgressAndBaseStatistics) {
    TempDir data;
    DriverClient game({"--data-dir", data.path().string()});
    Json g = game.state()["game"];
    // The values with no gear worn; the next test starts from the same base and adds six pieces to
    // it.
    const std::pair<const char*, int> expected[] = {{"coins", 0},        {"exp", 0},       {"level", 1},
                                                    {"skillsPoints", 0}, {"damageMin", 3}, {"damageMax", 5},
                                                    {"health", 100},     {"shield", 0},    {"mana", 25}};
    for (auto [field, value] : expected) EXPECT_EQ(g[field], value) << field;
    // The sizes are checked before the loops, because a loop over an empty list would pass without
    // comparing anything.
    EXPECT_EQ(g["stuffs"].size(), 10u);
    for (const auto& [slot, name] : g["stuffs"].items()) EXPECT_EQ(name, "empty") << slot;
    EXPECT_EQ(g["itemsCount"].size(), 6u);
    for (const auto& [flask, count] : g["itemsCount"].items()) EXPECT_EQ(count, 0) << flask;
    EXPECT_EQ(game.quit(), 0);
}

// Each prefs command is a process of its own that ends before the game starts, so the pieces can
// reach the game only through the store. Against the fresh values, the six together lift damage
// from 3-5 to 10-16, health from 100 to 200, shield from 0 to 160 and mana from 25 to 100.
TEST(ProgressE2E, PiecesStoredByThePrefsCommandAreWornAtTheNextStart) {
    TempDir data;
    const std::string dir = data.path().string();
    const std::pair<const char*, const char*> worn[] = {
        {"EStuffweapon", "Axe"},        {"EStuffhead", "IronHat"},  {"EStuffbody", "IronBody"},
        {"EStuffshield", "IronShield"}, {"EStufffoot", "IronFoot"}, {"EStuffring", "RingMax2"}};
    for (auto [key, value] : worn)
        ASSERT_EQ(runBinary({"prefs", "set", key, value, "--data-dir", dir}).status, 0);
    DriverClient game({"--data-dir", dir});
    Json g = game.state()["game"];
    EXPECT_EQ(g["damageMin"], 10);
    EXPECT_EQ(g["damageMax"], 16);
    EXPECT_EQ(g["health"], 200);
    EXPECT_EQ(g["shield"], 160);
    EXPECT_EQ(g["mana"], 100);
    EXPECT_EQ(g["stuffs"]["weapon"], "Axe");
}

// Tells the store apart from the progress held in memory. After the write, prefs answers 500 while
// the state still says 0 coins, and only a second start shows the 500. The inner block ends the
// first client before the second opens the same folder.
TEST(ProgressE2E, DriverWritesTheStoreButTheLoadedProgressWaitsForTheNextRead) {
    TempDir data;
    {
        DriverClient game({"--data-dir", data.path().string()});
        game.ok({{"cmd", "set_pref"}, {"key", "Coins"}, {"int", 500}});
        game.ok({{"cmd", "set_pref"}, {"key", "EStuffhead"}, {"string", "IronHat"}});
        Json prefs = game.ok({{"cmd", "prefs"}})["value"];
        EXPECT_EQ(prefs["Coins"], 500);
        EXPECT_EQ(prefs["EStuffhead"], "IronHat");
        EXPECT_EQ(game.state()["game"]["coins"], 0);
        EXPECT_EQ(game.quit(), 0);
    }
    DriverClient again({"--data-dir", data.path().string()});
    EXPECT_EQ(again.state()["game"]["coins"], 500);
    // The hat alone gives 15, which shows that the string value survived the restart as well as
    // the number.
    EXPECT_EQ(again.state()["game"]["shield"], 15);
}

TEST(ProgressE2E, DriverAnswersBadRequestsAndGoesOn) {
    TempDir data;
    DriverClient game({"--data-dir", data.path().string()});
    // Covers lines that are not JSON or not an object, unknown commands, missing or clashing
    // fields, and numbers out of range. 2147483648 and -2147483649 lie one past each end of a
    // 32-bit int, and 18446744073709551615 is the largest unsigned 64-bit value. The two numbers
    // in "unused" are too large for a double, so the line must be refused even though state has no
    // need of that field.
    const std::string bad[] = {
        "this is not json",
        R"(["step"])",
        R"({"frames": 3})",
        R"({"cmd": "fly"})",
        R"({"cmd": "get"})",
        R"({"cmd": "get", "path": "No/Such/Object"})",
        R"({"cmd": "step", "frames": -1})",
        R"({"cmd": "step", "frames": 1, "seconds": 1})",
        R"({"cmd": "set_pref", "key": "Coins"})",
        R"({"cmd": "set_pref", "key": "Coins", "int": "many"})",
        R"({"cmd": "set_pref", "key": "Coins", "int": 99999999999})",
        R"({"cmd": "set_pref", "key": "", "int": 1})",
        R"({"cmd": "click_at", "x": 5})",
        "",
        "   ",
        R"({"cmd": "state", "unused": 1e400})",
        R"({"cmd": "state", "unused": )" + std::string(400, '7') + "}",
        R"({"cmd": "step", "frames": 1000000000000})",
        R"({"cmd": "step", "frames": 2147483648})",
        R"({"cmd": "step", "frames": 18446744073709551615})",
        R"({"cmd": "step", "frames": 2.5})",
        R"({"cmd": "step", "seconds": 1e16})",
        R"({"cmd": "step", "seconds": 1e300})",
        R"({"cmd": "step", "seconds": -0.5})",
        R"({"cmd": "set_pref", "key": "Coins", "int": 18446744073709551615})",
        R"({"cmd": "set_pref", "key": "Coins", "int": -2147483649})",
        R"({"cmd": "tree", "depth": 2147483648})",
        R"({"cmd": "tree", "depth": -1})",
    };
    for (const std::string& line : bad) {
        // Sent as raw text, since several of these could not be built as JSON. Blank lines must be
        // answered too, or the client would wait for a reply that does not come.
        Json a = game.sendLine(line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(game.ok({{"cmd", "prefs"}})["value"].empty());  // nothing bad reached the store
    // A good request after all the bad ones shows that the driver still works. Half a second comes
    // to 30 frames, so a frame is a sixtieth of a second.
    Json step = game.ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_EQ(step["frames"], 30);
    EXPECT_DOUBLE_EQ(step["time"].get<double>(), 0.5);
}

TEST(ProgressE2E, ADriverWriteThatCannotLandAnswersFalseIsKeptAndLandsWhenTheStoreFrees) {
    TempDir data;
    DriverClient game({"--data-dir", data.path().string()});
    // Lands before the lock is taken, so the store holds 10. A 99 found there at the end can only
    // come from the write that was first held up.
    game.ok({{"cmd", "set_pref"}, {"key", "Coins"}, {"int", 10}});

    // Another program holds the write lock past the game's wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "settings.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for its first write
    // and leave the game free to store its value.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Uses send, not ok, because the answer is meant to be a refusal.
    Json a = game.send({{"cmd", "set_pref"}, {"key", "Coins"}, {"int", 99}});
    EXPECT_EQ(a["ok"], false);
    EXPECT_NE(a["error"].get<std::string>().find("did not reach the settings store"), std::string::npos) << a;
    EXPECT_EQ(game.ok({{"cmd", "prefs"}})["value"]["Coins"], 99);  // kept, and read back
    // The lock has to go before the game quits, so that the kept value can still be written.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(game.quit(), 0);
    // Read by a new process after the game has ended, so the 99 comes from the file and not from
    // the game's memory.
    auto listed = runBinary({"prefs", "get", "Coins", "--data-dir", data.path().string()});
    EXPECT_EQ(listed.out, "99\n") << listed.err;
    EXPECT_NE(game.stderrText().find("could not write \"Coins\" (database is locked)"), std::string::npos)
        << game.stderrText();
}

TEST(ProgressE2E, AStoreFileOfRandomBytesIsKeptAsideAndTheGameStartsFresh) {
    TempDir data;
    std::string bytes(4096, '\0');
    // The pattern is the same on each run, so a failure can be repeated. Byte 0 is 0 and byte 1 is
    // 187: 2654435761 shifted right by 13 is 324027, whose low eight bits are 187. A SQLite file
    // starts with the letter S, so this can't pass for one.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the game starts.
    std::ofstream(data.path() / "settings.db", std::ios::binary) << bytes;

    // Runs the game to its end on a two-line script, which gives the exit status and the whole of
    // both outputs to check at once.
    auto r = runBinary({"--drive", "--headless", "--data-dir", data.path().string()},
                       "{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"coins\":0"), std::string::npos) << r.out;
    // Found by the start of its name, since the test does not know what follows "broken-". The
    // ASSERT after the loop keeps an empty path from being read as a file.
    std::filesystem::path aside;
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("settings.db.broken-", 0) == 0) aside = e.path();
    ASSERT_FALSE(aside.empty()) << "no file set aside";
    EXPECT_EQ(readFile(aside), bytes);
    EXPECT_NE(r.err.find(aside.string()), std::string::npos) << r.err;
    // The player gets a single line, and the check before it requires that line to name the file
    // set aside.
    EXPECT_EQ(lines(r.err), 1) << r.err;
}

TEST(ProgressE2E, BadCommandLinesAreOneClearLine) {
    // An unknown option, three values that do not fit their option, an option without its value,
    // and an argument too many.
    const std::vector<std::string> cases[] = {{"--frobnicate"},  {"--seed", "abc"}, {"--window", "12"},
                                              {"--ads", "lots"}, {"--data-dir"},    {"check-assets", "x"}};
    for (const auto& args : cases) {
        auto r = runBinary(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_EQ(lines(r.err), 1) << r.err;
        // rfind with position 0 matches only at the very start, so the prefix must open the line.
        EXPECT_EQ(r.err.rfind("ironpaw: ", 0), 0u) << r.err;
    }
}

// Content that once crashed the start or check-assets, or was taken without a word.
struct BrokenContent {
    // Becomes the end of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below the assets folder
    std::string message;                                     // the whole line, after "ironpaw: "
};

// Builds the text with a loop, so the depth costs no recursion here. Depth 1 gives Game with one
// child N whose own list of children is empty; each further level wraps one more N inside.
std::string nestedChildren(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return R"({"objects": [{"name": "Game", "children": [)" + open + close + "]}]}";
}

// "Game/N/N/...": the path of the object `depth` levels below Game.
std::string nestedPath(int depth) {
    std::string path = "Game";
    for (int i = 0; i < depth; ++i) path += "/N";
    return path;
}

// The fields are pasted in as text, so a number reaches the file just as the case spells it, such
// as 1e30.
std::string sceneWithParticles(const std::string& fields) {
    return R"({"objects": [{"name": "Game", "children": [{"name": "Sparks", "components": {"ParticleSystem": {)" +
           fields + "}}}]}]}";
}

class ContentE2EBroken : public ::testing::TestWithParam<BrokenContent> {};

// Both ways of loading the content, a start and check-assets, must fail with status 1 and the very
// same line. Comparing the whole error output also rules out a second message or a crash report
// after it.
TEST_P(ContentE2EBroken, StopsTheStartAndCheckAssetsWithOneLineNamingFileObjectAndReason) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::filesystem::create_directories(assets.path() / "resources");
    for (const auto& [path, text] : GetParam().files) {
        std::filesystem::create_directories((assets.path() / path).parent_path());
        std::ofstream(assets.path() / path) << text;
    }
    // Both child processes inherit the variable. It is unset right after they have run, with no
    // ASSERT in between that could leave early; otherwise the later tests in this process would
    // load the broken folder.
    setenv("IRONPAW_ASSETS_DIR", assets.path().c_str(), 1);
    TempDir data;
    auto r = runBinary({"--headless", "--frames", "1", "--data-dir", data.path().string()});
    auto check = runBinary({"check-assets"});
    unsetenv("IRONPAW_ASSETS_DIR");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ironpaw: " + GetParam().message + "\n");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, r.err);
}

// The two large positions fail at different stages. 1e400 is beyond a double, so parsing stops and
// no object can be named; 1e39 fits a double but not a float, so the error names the object and
// field. Likewise 2147483647 fits an int and breaks only the bound of 10000, while 1099511627776
// does not fit one. nestedPath(99) is Game and 99 times N, 100 names in all.
INSTANTIATE_TEST_SUITE_P(
    ContentE2E, ContentE2EBroken,
    ::testing::Values(
        BrokenContent{
            "UnknownComponent",
            {{"scenes/Boot.json",
              R"({"objects": [{"name": "Game", "children": [{"name": "Inner", "components": {"Gaem": {}}}]}]})"}},
            "assets/scenes/Boot.json: object \"Game/Inner\": unknown component \"Gaem\""},
        BrokenContent{"NumberNoDoubleHolds",
                      {{"scenes/Boot.json", R"({"objects": [{"name": "Game", "position": [0, 1e400, 0]}]})"}},
                      "assets/scenes/Boot.json: does not parse: number overflow parsing '1e400'"},
        BrokenContent{
            "NumberInfiniteAsAFloat",
            {{"scenes/Boot.json", R"({"objects": [{"name": "Game", "position": [0, 1e39, 0]}]})"}},
            "assets/scenes/Boot.json: object \"Game\": \"position\": the number 1e+39 is too large"},
        BrokenContent{
            "TemplateThatInstancesItself",
            {{"scenes/Boot.json", R"({"objects": [{"name": "Game", "children": [{"instance": "Loop"}]}]})"},
             {"resources/Loop.json", R"({"name": "Loop", "children": [{"instance": "Loop"}]})"}},
            "assets/resources/Loop.json: object \"Loop\": \"Loop\" contains itself (Loop -> Loop)"},
        BrokenContent{
            "TemplatesThatInstanceEachOther",
            {{"scenes/Boot.json", R"({"objects": [{"name": "Game", "children": [{"instance": "A"}]}]})"},
             {"resources/A.json",
              R"({"name": "A", "children": [{"name": "Hand", "children": [{"instance": "B"}]}]})"},
             {"resources/B.json", R"({"name": "B", "children": [{"instance": "A"}]})"}},
            "assets/resources/B.json: object \"B\": \"A\" contains itself (A -> B -> A)"},
        BrokenContent{"ChildrenNestedTooDeep",
                      {{"scenes/Boot.json", nestedChildren(100000)}},
                      "assets/scenes/Boot.json: object \"" + nestedPath(99) +
                          "\": objects are nested more than 100 deep"},
        BrokenContent{"ParticlesPastTheirBound",
                      {{"scenes/Boot.json", sceneWithParticles(R"("maxParticles": 2147483647)")}},
                      "assets/scenes/Boot.json: object \"Game/Sparks\": component ParticleSystem, field "
                      "\"maxParticles\": expected a whole number from 1 to 10000"},
        BrokenContent{"ParticlesPastAnInt",
                      {{"scenes/Boot.json", sceneWithParticles(R"("maxParticles": 1099511627776)")}},
                      "assets/scenes/Boot.json: object \"Game/Sparks\": component ParticleSystem, field "
                      "\"maxParticles\": the whole number 1099511627776 is too large"},
        BrokenContent{"EmissionPastItsBound",
                      {{"scenes/Boot.json", sceneWithParticles(R"("emissionRate": 1e30)")}},
                      "assets/scenes/Boot.json: object \"Game/Sparks\": component ParticleSystem, field "
                      "\"emissionRate\": expected a number from 0 to 10000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Relies on IRONPAW_ASSETS_DIR being unset, so that the command checks the game's own assets and
// not a test folder.
TEST(ContentE2E, TheShippedAssetsAreValid) {
    auto r = runBinary({"check-assets"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
