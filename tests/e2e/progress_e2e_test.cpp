// The game as a player's machine runs it: a fresh data folder, progress written by the prefs
// command, a damaged store file, bad command lines and bad content files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/driver_client.h"

using testing_support::DriverClient;
using testing_support::Json;
using testing_support::runBinary;
using testing_support::TempDir;

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long lines(const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
}

TEST(ProgressE2E, FreshDataFolderShowsFreshProgressAndBaseStatistics) {
    TempDir data;
    DriverClient game({"--data-dir", data.path().string()});
    Json g = game.state()["game"];
    const std::pair<const char*, int> expected[] = {{"coins", 0},        {"exp", 0},       {"level", 1},
                                                    {"skillsPoints", 0}, {"damageMin", 3}, {"damageMax", 5},
                                                    {"health", 100},     {"shield", 0},    {"mana", 25}};
    for (auto [field, value] : expected) EXPECT_EQ(g[field], value) << field;
    EXPECT_EQ(g["stuffs"].size(), 10u);
    for (const auto& [slot, name] : g["stuffs"].items()) EXPECT_EQ(name, "empty") << slot;
    EXPECT_EQ(g["itemsCount"].size(), 6u);
    for (const auto& [flask, count] : g["itemsCount"].items()) EXPECT_EQ(count, 0) << flask;
    EXPECT_EQ(game.quit(), 0);
}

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
    EXPECT_EQ(again.state()["game"]["shield"], 15);
}

TEST(ProgressE2E, DriverAnswersBadRequestsAndGoesOn) {
    TempDir data;
    DriverClient game({"--data-dir", data.path().string()});
    const char* bad[] = {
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
    };
    for (const char* line : bad) {
        Json a = game.sendLine(line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(game.ok({{"cmd", "prefs"}})["value"].empty());  // nothing bad reached the store
    Json step = game.ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_EQ(step["frames"], 30);
    EXPECT_DOUBLE_EQ(step["time"].get<double>(), 0.5);
}

TEST(ProgressE2E, AStoreFileOfRandomBytesIsKeptAsideAndTheGameStartsFresh) {
    TempDir data;
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(data.path() / "settings.db", std::ios::binary) << bytes;

    auto r = runBinary({"--drive", "--headless", "--data-dir", data.path().string()},
                       "{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"coins\":0"), std::string::npos) << r.out;
    std::filesystem::path aside;
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("settings.db.broken-", 0) == 0) aside = e.path();
    ASSERT_FALSE(aside.empty()) << "no file set aside";
    EXPECT_EQ(readFile(aside), bytes);
    EXPECT_NE(r.err.find(aside.string()), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
}

TEST(ProgressE2E, BadCommandLinesAreOneClearLine) {
    const std::vector<std::string> cases[] = {{"--frobnicate"},  {"--seed", "abc"}, {"--window", "12"},
                                              {"--ads", "lots"}, {"--data-dir"},    {"check-assets", "x"}};
    for (const auto& args : cases) {
        auto r = runBinary(args);
        EXPECT_NE(r.status, 0) << args[0];
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("ironpaw: ", 0), 0u) << r.err;
    }
}

TEST(ContentE2E, ABrokenSceneFileStopsTheStartNamingFileObjectAndReason) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::filesystem::create_directories(assets.path() / "resources");
    std::ofstream(assets.path() / "scenes" / "Boot.json")
        << R"({"objects": [{"name": "Game", "children": [{"name": "Inner", "components": {"Gaem": {}}}]}]})";
    setenv("IRONPAW_ASSETS_DIR", assets.path().c_str(), 1);
    TempDir data;
    auto r = runBinary({"--headless", "--frames", "1", "--data-dir", data.path().string()});
    auto check = runBinary({"check-assets"});
    unsetenv("IRONPAW_ASSETS_DIR");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ironpaw: assets/scenes/Boot.json: object \"Game/Inner\": unknown component \"Gaem\"\n");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, r.err);
}

TEST(ContentE2E, TheShippedAssetsAreValid) {
    auto r = runBinary({"check-assets"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
