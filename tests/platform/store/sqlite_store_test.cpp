// The SQLite store's file: persistence, broken files set aside, folders it cannot use.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <sstream>

#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
    return bytes;
}

const std::regex kBrokenName(R"(settings\.db\.broken-\d{8}-\d{6})");

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    test::TempDir dir;
    {
        auto store = SqliteStore::open(dir.path());
        store->setInt("Coins", 250);
        store->setString("EStuffweapon", "Axe");
        store->setInt("Gone", 1);
        store->remove("Gone");
    }
    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    EXPECT_EQ(store->getInt("Coins", 0), 250);
    EXPECT_EQ(store->getString("EStuffweapon", ""), "Axe");
    EXPECT_EQ(store->getString("Coins", "text"), "text");
    EXPECT_FALSE(store->has("Gone"));
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(store->hadError());
}

TEST(SqliteStore, UsesOneWalFileInTheDataFolderCreatingItsParents) {
    test::TempDir dir;
    fs::path dataDir = dir / "a/b/ironpaw";
    auto store = SqliteStore::open(dataDir);
    store->setInt("Coins", 1);
    EXPECT_EQ(store->file(), dataDir / "settings.db");
    ASSERT_TRUE(fs::is_regular_file(dataDir / "settings.db"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "settings.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST(SqliteStore, IntegersOutsideInt32PutThereByAnotherProgramReadAsTheDefault) {
    test::TempDir dir;
    SqliteStore::open(dir.path())->setInt("Coins", 1);
    runSql(dir / "settings.db", "UPDATE settings SET value = 4294967296 WHERE key = 'Coins'");
    EXPECT_EQ(SqliteStore::open(dir.path())->getInt("Coins", -5), -5);
}

// A file left where settings.db should be, that is not a usable store.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

void makeTruncatedStore(const fs::path& file) {
    {
        auto store = SqliteStore::open(file.parent_path());
        for (int i = 0; i < 400; ++i) store->setString("Key" + std::to_string(i), std::string(200, 'x'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

class SqliteStoreBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SqliteStoreBrokenFile, IsKeptAsideByteForByteNamedOnceAndAFreshStoreStarts) {
    test::TempDir dir;
    fs::path file = dir / "settings.db";
    GetParam().make(file);
    bool isFolder = fs::is_directory(file);
    std::string before = isFolder ? "" : test::readFile(file);

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);

    // The file set aside, leaving out the side files that SQLite may have made beside it.
    std::vector<fs::path> kept;
    for (const auto& item : fs::directory_iterator(dir.path()))
        if (std::regex_match(item.path().filename().string(), kBrokenName)) kept.push_back(item.path());
    ASSERT_EQ(kept.size(), 1u) << log.str();
    if (isFolder)
        EXPECT_TRUE(fs::is_regular_file(kept[0] / "inside"));
    else
        EXPECT_EQ(test::readFile(kept[0]), before);

    EXPECT_EQ(lineCount(log.str()), 1u);
    EXPECT_NE(log.str().find(file.string() + " could not be read"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("kept it as " + kept[0].string()), std::string::npos) << log.str();

    store->setInt("Coins", 3);
    EXPECT_EQ(store->getInt("Coins", 0), 3);
    store.reset();
    std::ostringstream again;
    EXPECT_EQ(SqliteStore::open(dir.path(), again)->getInt("Coins", 0), 3);
    EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreBrokenFile,
    ::testing::Values(
        BrokenCase{"RandomBytes", [](const fs::path& f) { test::writeFile(f, randomBytes(5000, 1)); }},
        BrokenCase{"CutInsideTheHeader",
                   [](const fs::path& f) {
                       makeTruncatedStore(f);
                       fs::resize_file(f, 60);
                   }},
        BrokenCase{"TruncatedToHalf", makeTruncatedStore},
        BrokenCase{"FolderInTheWay",
                   [](const fs::path& f) {
                       fs::create_directory(f);
                       test::writeFile(f / "inside", "player's file");
                   }},
        BrokenCase{"TableOfAnotherShape",
                   [](const fs::path& f) { runSql(f, "CREATE TABLE settings (name TEXT, number INTEGER)"); }},
        BrokenCase{
            "SomeOtherDatabase",
            [](const fs::path& f) { runSql(f, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, SideFilesOfABrokenStoreMoveWithIt) {
    test::TempDir dir;
    std::string wal = randomBytes(700, 2);
    test::writeFile(dir / "settings.db", randomBytes(3000, 3));
    test::writeFile(dir / "settings.db-wal", wal);
    test::writeFile(dir / "settings.db-shm", "shm");

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    std::string logged = log.str();
    std::string kept = logged.substr(logged.find("kept it as ") + 11);
    kept = kept.substr(0, kept.find(' '));
    EXPECT_EQ(test::readFile(kept + "-wal"), wal);
    EXPECT_EQ(test::readFile(kept + "-shm"), "shm");
}

TEST(SqliteStore, BrokenNamesNeverReuseAnExistingOne) {
    test::TempDir dir;
    fs::path file = dir / "settings.db";
    std::time_t when = 1'800'000'000;
    fs::path first = brokenStoreName(file, when);
    EXPECT_TRUE(std::regex_match(first.filename().string(), kBrokenName));

    test::writeFile(first, "a");
    EXPECT_EQ(brokenStoreName(file, when), first.string() + "-1");
    test::writeFile(first.string() + "-1-wal", "b");
    EXPECT_EQ(brokenStoreName(file, when), first.string() + "-2");

    // Two broken stores in a row are both kept.
    test::writeFile(file, randomBytes(1000, 4));
    std::ostringstream log;
    SqliteStore::open(dir.path(), log);
    test::writeFile(file, randomBytes(1000, 5));
    SqliteStore::open(dir.path(), log);
    std::size_t kept = 0;
    for (const auto& item : fs::directory_iterator(dir.path()))
        kept +=
            std::regex_match(item.path().filename().string(), std::regex(R"(settings\.db\.broken-[-0-9]+)"));
    EXPECT_EQ(kept, 3u);  // the one made by hand and the two set aside
}

TEST(SqliteStore, ADataFolderThatCannotBeCreatedIsAClearError) {
    test::TempDir dir;
    test::writeFile(dir / "file", "not a folder");
    fs::path dataDir = dir / "file/ironpaw";
    try {
        SqliteStore::open(dataDir);
        FAIL() << "opened a store below a file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot create the data folder " + dataDir.string()),
                  std::string::npos)
            << error.what();
    }
    EXPECT_THROW(SqliteStore::open(""), StoreError);
}

// /proc/self is a folder that exists and in which no file can be made, even by root.
const fs::path kUnwritableFolder = "/proc/self";

TEST(SqliteStore, WithNoUsableFileTheGameRunsOnMemoryAfterOneLine) {
    EXPECT_THROW(SqliteStore::open(kUnwritableFolder), StoreError);

    std::ostringstream log;
    std::unique_ptr<SettingsStore> store = openSettingsStore(kUnwritableFolder, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->setInt("Coins", 4);
    EXPECT_EQ(store->getInt("Coins", 0), 4);
    EXPECT_EQ(lineCount(log.str()), 1u);
    EXPECT_NE(log.str().find("settings will not be kept this run"), std::string::npos) << log.str();
}

TEST(SqliteStore, AWriteThatFailsIsReportedOnceAndRemembered) {
    test::TempDir dir;
    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    store->setInt("Coins", 1);

    // Another program holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("Coins", 2);
    store->setInt("Exp", 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->hadError());
    EXPECT_EQ(lineCount(log.str()), 1u);
    EXPECT_NE(log.str().find("could not write \"Coins\""), std::string::npos) << log.str();
    EXPECT_EQ(store->getInt("Coins", 0), 1);
}

}  // namespace
}  // namespace platform
