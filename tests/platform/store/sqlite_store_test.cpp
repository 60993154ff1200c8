// The SQLite store's file: persistence, broken files set aside, folders it cannot use, a later
// version's table, and the changes kept while another program holds the lock.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs SQL on the file through a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    // sqlite3_open makes the file when it is absent, which the cases that start from a foreign
    // table rely on. A failed ASSERT_EQ returns from this helper only, so the calling test goes
    // on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string randomBytes(std::size_t count, unsigned seed) {
    // The C++ standard fixes mt19937's sequence, so a seed gives the same bytes on every run, and
    // a failure can be repeated.
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Used with regex_match, so the whole name must fit: settings.db.broken-20270115-080000 does,
// while the same name followed by -1 or -wal does not.
const std::regex kBrokenName(R"(settings\.db\.broken-\d{8}-\d{6})");

// The keys stay in the order entries() gives them, so comparing the result with a list also checks
// that order.
std::vector<std::string> keysOf(SettingsStore& store) {
    std::vector<std::string> keys;
    for (const auto& e : store.entries()) keys.push_back(e.key);
    return keys;
}

// Counts newline characters, so a last line without one would not be counted.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    test::TempDir dir;
    {
        // The block closes this store before the second one opens, so the values checked below
        // come from the file and not from memory.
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
    // Coins holds an integer, and asking for it as a string gives the caller's default, not "250".
    EXPECT_EQ(store->getString("Coins", "text"), "text");
    EXPECT_FALSE(store->has("Gone"));
    EXPECT_EQ(log.str(), "");
    EXPECT_FALSE(store->hadError());
}

TEST(SqliteStore, UsesOneWalFileInTheDataFolderCreatingItsParents) {
    test::TempDir dir;
    // Neither a nor a/b exists yet, so open has to make the whole chain of folders.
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
    // The text from sqlite3_column_text is valid only until the statement is finalized, so it is
    // compared first. The statement goes before the connection because sqlite3_close refuses while
    // one is still open.
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST(SqliteStore, IntegersOutsideInt32PutThereByAnotherProgramReadAsTheDefault) {
    test::TempDir dir;
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // other connection changes the row.
    SqliteStore::open(dir.path())->setInt("Coins", 1);
    // 4294967296 is 2^32, whose low 32 bits are all zero. A read that merely cut the value down
    // would give 0, so the default of -5 shows that the range is checked.
    runSql(dir / "settings.db", "UPDATE settings SET value = 4294967296 WHERE key = 'Coins'");
    EXPECT_EQ(SqliteStore::open(dir.path())->getInt("Coins", -5), -5);
}

// A file left where settings.db should be, that is not a usable store.
struct BrokenCase {
    const char* name;
    // Called with the path of settings.db in an empty folder; it must leave something at that path
    // and hold no connection open afterwards.
    std::function<void(const fs::path& file)> make;
};

// 400 values of 200 characters come to over 80,000 bytes, so the table spans many pages. Halving
// the file then loses whole pages while the header at its start stays intact.
void makeTruncatedStore(const fs::path& file) {
    {
        auto store = SqliteStore::open(file.parent_path());
        for (int i = 0; i < 400; ++i) store->setString("Key" + std::to_string(i), std::string(200, 'x'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

// A key changed in place in the file so that it sorts before its neighbours: every page is still
// well formed, but the table's tree is out of order, so a write would add a second row under a
// key that a read then misses.
void makeMisorderedStore(const fs::path& file) {
    {
        auto store = SqliteStore::open(file.parent_path());
        store->setInt("Coins", 1234);
        store->setString("EStuffhead", "IronHat");
        store->setInt("Level1Stars", 3);
    }
    // The store is closed by now, so SQLite has moved the rows from the write-ahead log into the
    // main file, where the key can be found as plain bytes.
    std::string bytes = test::readFile(file);
    std::size_t at = bytes.find("EStuffhead");
    ASSERT_NE(at, std::string::npos);
    // Keys compare by byte, and ')' (0x29) is below 'C' (0x43), so the stored order becomes Coins,
    // )Stuffhead, Level1Stars. One byte replaces one byte, so no length or offset in the page
    // changes.
    bytes[at] = ')';
    test::writeFile(file, bytes);
}

class SqliteStoreBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// Each case plants its broken file, opens a store over it, and then checks three things: what was
// set aside, what was logged, and that the new store works and reopens quietly.
TEST_P(SqliteStoreBrokenFile, IsKeptAsideByteForByteNamedOnceAndAFreshStoreStarts) {
    test::TempDir dir;
    fs::path file = dir / "settings.db";
    GetParam().make(file);
    bool isFolder = fs::is_directory(file);
    // Read before the store opens, since opening moves the file. A folder has no bytes of its own
    // to compare, so the file inside it is checked instead.
    std::string before = isFolder ? "" : test::readFile(file);

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);

    // The file set aside, leaving out the side files that SQLite may have made beside it.
    std::vector<fs::path> kept;
    for (const auto& item : fs::directory_iterator(dir.path()))
        if (std::regex_match(item.path().filename().string(), kBrokenName)) kept.push_back(item.path());
    // An assertion that stops the test, because kept[0] is used from here on.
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
    // Closes the store so that the reopening below reads Coins from the file. The empty second log
    // shows that the replacement is not itself taken for a broken store.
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
                       // An SQLite header is 100 bytes long, so 60 bytes keep the format's opening
                       // signature but not the whole header.
                       fs::resize_file(f, 60);
                   }},
        BrokenCase{"TruncatedToHalf", makeTruncatedStore},
        BrokenCase{"KeysOutOfOrder", makeMisorderedStore},
        BrokenCase{"FolderInTheWay",
                   [](const fs::path& f) {
                       fs::create_directory(f);
                       // A file within the folder lets the test see that the folder was moved with
                       // its contents, not emptied or replaced.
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
    // The side files get contents of their own, so the checks at the end can tell that each one
    // was moved unchanged and under the matching suffix.
    std::string wal = randomBytes(700, 2);
    test::writeFile(dir / "settings.db", randomBytes(3000, 3));
    test::writeFile(dir / "settings.db-wal", wal);
    test::writeFile(dir / "settings.db-shm", "shm");

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    std::string logged = log.str();
    // 11 is the length of "kept it as ", so the text now starts at the path. The next line cuts it
    // at the first space, which works only while the temp folder's path has no space in it.
    std::string kept = logged.substr(logged.find("kept it as ") + 11);
    kept = kept.substr(0, kept.find(' '));
    EXPECT_EQ(test::readFile(kept + "-wal"), wal);
    EXPECT_EQ(test::readFile(kept + "-shm"), "shm");
}

TEST(SqliteStore, BrokenNamesNeverReuseAnExistingOne) {
    test::TempDir dir;
    fs::path file = dir / "settings.db";
    // A fixed time makes every call below start from the same base name, so only the files already
    // present can change the result.
    std::time_t when = 1'800'000'000;
    fs::path first = brokenStoreName(file, when);
    EXPECT_TRUE(std::regex_match(first.filename().string(), kBrokenName));

    test::writeFile(first, "a");
    EXPECT_EQ(brokenStoreName(file, when), first.string() + "-1");
    // Only the -wal file of the "-1" name exists, yet that name counts as taken. Otherwise a store
    // set aside as "-1" could meet a side file belonging to another one.
    test::writeFile(first.string() + "-1-wal", "b");
    EXPECT_EQ(brokenStoreName(file, when), first.string() + "-2");

    // Two broken stores in a row are both kept.
    test::writeFile(file, randomBytes(1000, 4));
    std::ostringstream log;
    SqliteStore::open(dir.path(), log);
    test::writeFile(file, randomBytes(1000, 5));
    SqliteStore::open(dir.path(), log);
    std::size_t kept = 0;
    // This pattern is wider than kBrokenName: it also accepts a numbered ending such as -1, which
    // appears when both stores are set aside within the same second. Letters are still refused, so
    // side files are not counted.
    for (const auto& item : fs::directory_iterator(dir.path()))
        kept +=
            std::regex_match(item.path().filename().string(), std::regex(R"(settings\.db\.broken-[-0-9]+)"));
    EXPECT_EQ(kept, 3u);  // the one made by hand and the two set aside
}

TEST(SqliteStore, ADataFolderThatCannotBeCreatedIsAClearError) {
    test::TempDir dir;
    test::writeFile(dir / "file", "not a folder");
    // The parent of this folder is a regular file, so creating it fails whatever the permissions
    // are, even for root.
    fs::path dataDir = dir / "file/ironpaw";
    try {
        SqliteStore::open(dataDir);
        FAIL() << "opened a store below a file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot create the data folder " + dataDir.string()),
                  std::string::npos)
            << error.what();
    }
    // An empty path is refused with the same error type, not taken as the current folder.
    EXPECT_THROW(SqliteStore::open(""), StoreError);
}

// /proc/self is a folder that exists and in which no file can be made, even by root.
const fs::path kUnwritableFolder = "/proc/self";

TEST(SqliteStore, WithNoUsableFileTheGameRunsOnMemoryAfterOneLine) {
    // The same folder gives two results: SqliteStore::open throws, while openSettingsStore logs
    // one line and still returns a working store.
    EXPECT_THROW(SqliteStore::open(kUnwritableFolder), StoreError);

    std::ostringstream log;
    std::unique_ptr<SettingsStore> store = openSettingsStore(kUnwritableFolder, log);
    ASSERT_NE(store, nullptr);
    // A null result from the cast shows that the returned store is of another type, so nothing
    // here goes to an SQLite file.
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->setInt("Coins", 4);
    EXPECT_EQ(store->getInt("Coins", 0), 4);
    EXPECT_EQ(lineCount(log.str()), 1u);
    EXPECT_NE(log.str().find("settings will not be kept this run"), std::string::npos) << log.str();
}

TEST(SqliteStore, AnEmptyFileLeftWithItsJournalByAKilledFirstStartOpensAsAnEmptyStore) {
    // What a first start killed within its first milliseconds leaves: SQLite had made the file
    // and begun its first transaction, so the file is empty and its rollback journal is there.
    test::TempDir scratch, dir;
    sqlite3* first = nullptr;
    ASSERT_EQ(sqlite3_open((scratch / "settings.db").c_str(), &first), SQLITE_OK);
    // There is no COMMIT, so the transaction stays open and its journal stays on disk.
    ASSERT_EQ(sqlite3_exec(first, "BEGIN; CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(9000))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(fs::exists(scratch / "settings.db-journal"));
    // Both files are copied while the transaction is open, because closing the connection rolls it
    // back and deletes the journal.
    fs::copy_file(scratch / "settings.db", dir / "settings.db");
    fs::copy_file(scratch / "settings.db-journal", dir / "settings.db-journal");
    sqlite3_close(first);
    // Guards the setup: the case is meant to cover an empty main file beside a journal, so pages
    // already written to it would make this a different test.
    ASSERT_EQ(fs::file_size(dir / "settings.db"), 0u);

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    EXPECT_EQ(log.str(), "");
    EXPECT_TRUE(store->setInt("Coins", 5));
    store.reset();
    EXPECT_EQ(SqliteStore::open(dir.path(), log)->getInt("Coins", 0), 5);
    for (const auto& item : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(std::regex_search(item.path().filename().string(), std::regex("broken"))) << item.path();
}

TEST(SqliteStore, AStoreOfALaterVersionKeepsWhatThisVersionDoesNotKnow) {
    // A later version added a column and a kind of value; this one reads and writes its own
    // kinds and leaves the rest as it found it.
    test::TempDir dir;
    fs::path file = dir / "settings.db";
    runSql(file,
           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL,"
           " changed INTEGER DEFAULT 7) WITHOUT ROWID;"
           "INSERT INTO settings VALUES ('Coins', 'int', 1234, 1), ('EStuffhead', 'text', 'IronHat', 2),"
           " ('Volume', 'real', 0.5, 3)");

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(store->getInt("Coins", 0), 1234);
    EXPECT_EQ(store->getString("EStuffhead", ""), "IronHat");
    // A row of an unknown kind is hidden from has() and entries(), but the query at the end shows
    // that it is still in the file.
    EXPECT_FALSE(store->has("Volume"));
    EXPECT_EQ(keysOf(*store), (std::vector<std::string>{"Coins", "EStuffhead"}));
    EXPECT_TRUE(store->setInt("Coins", 99));
    EXPECT_TRUE(store->setInt("Exp", 3));
    store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key || '=' || value || '/' || changed FROM settings ORDER BY key", -1,
                           &rows, nullptr),
        SQLITE_OK);
    std::vector<std::string> seen;
    // Each row reads key=value/changed. Coins=99/1 shows that the row was updated in place, since
    // deleting and inserting it again would have reset changed to its default of 7. Exp=3/7 is a
    // new row that took that default, and Volume=0.5/3 was left alone.
    while (sqlite3_step(rows) == SQLITE_ROW)
        seen.push_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Coins=99/1", "EStuffhead=IronHat/2", "Exp=3/7", "Volume=0.5/3"}));
}

// Another program holding the store's write lock, as a long transaction of its own does.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, without a write. In WAL mode readers are not
        // blocked by it, so the store and onDisk can still read while it is held.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    // May run twice, once from a test and again from the destructor. The second time db_ is null,
    // so the rollback is skipped and sqlite3_close does nothing.
    void release() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// The value as the file holds it, read by another connection: -1 when the key is absent.
long long onDisk(const fs::path& file, const std::string& key) {
    // A fresh connection sees only what has been committed, so a change the store merely keeps in
    // memory does not show up here.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // A failed step also gives -1, so the tests use this only for keys whose stored values are not
    // -1.
    long long value = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int64(row, 0) : -1;
    sqlite3_finalize(row);
    sqlite3_close(db);
    return value;
}

// A store that waits only briefly for a lock, so the tests of a held lock run fast.
constexpr int kShortWaitMs = 30;

TEST(SqliteStoreLocked, ChangesThatCannotLandAreSaidOnceKeptReadBackAndWrittenWhenTheLockGoes) {
    test::TempDir dir;
    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log, kShortWaitMs);
    // Written before the lock is taken, so the file holds Coins=1 and Exp=8 for the later changes
    // to differ from.
    ASSERT_TRUE(store->setInt("Coins", 1));
    ASSERT_TRUE(store->setInt("Exp", 8));

    WriteLock other(dir / "settings.db");
    EXPECT_FALSE(store->setInt("Coins", 2));
    EXPECT_FALSE(store->setString("EStuffhead", "IronHat"));
    EXPECT_FALSE(store->remove("Exp"));
    // One kept change for each of the three keys; a removal counts like a write.
    EXPECT_EQ(store->unwrittenCount(), 3u);
    EXPECT_TRUE(store->hadError());

    // The game reads back what it wrote, as if it had landed.
    EXPECT_EQ(store->getInt("Coins", 0), 2);
    EXPECT_EQ(store->getString("EStuffhead", ""), "IronHat");
    EXPECT_FALSE(store->has("Exp"));
    EXPECT_EQ(keysOf(*store), (std::vector<std::string>{"Coins", "EStuffhead"}));
    // The store answers 2 while the file still holds 1, so the value read back above came from the
    // kept changes.
    EXPECT_EQ(onDisk(dir / "settings.db", "Coins"), 1);

    other.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the retry interval
    store->retryUnwritten();
    EXPECT_EQ(store->unwrittenCount(), 0u);
    EXPECT_EQ(onDisk(dir / "settings.db", "Coins"), 2);
    EXPECT_EQ(onDisk(dir / "settings.db", "Exp"), -1);

    std::string said = log.str();
    // One line for the first failure and one when the changes land; the failures for EStuffhead
    // and Exp add none.
    EXPECT_EQ(lineCount(said), 2u) << said;
    EXPECT_NE(said.find("could not write \"Coins\" (database is locked); the change is kept"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("the 3 kept change(s) are written now"), std::string::npos) << said;
}

TEST(SqliteStoreLocked, KeptChangesGoInWithTheNextWriteOrAtClosing) {
    struct Case {
        const char* name;
        // What happens between the lock's release and the closing of the store.
        std::function<void(SqliteStore&)> afterTheLock;
    };
    const Case cases[] = {
        {"the next write", [](SqliteStore& s) { EXPECT_TRUE(s.setInt("Level", 4)); }},
        {"closing", [](SqliteStore&) {}},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::ostringstream log;
        auto store = SqliteStore::open(dir.path(), log, kShortWaitMs);
        {
            // Released at the end of this block, so the store is free to write again when
            // afterTheLock runs.
            WriteLock other(dir / "settings.db");
            EXPECT_FALSE(store->setInt("Coins", 7)) << c.name;
        }
        c.afterTheLock(*store);
        store.reset();
        EXPECT_EQ(onDisk(dir / "settings.db", "Coins"), 7) << c.name;
    }
}

TEST(SqliteStoreLocked, ChangesStillLockedOutAtClosingAreNamedAsLost) {
    test::TempDir dir;
    // Declared before the store so that it outlives it, because the store writes its last message
    // here while it is being closed.
    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log, kShortWaitMs);
    WriteLock other(dir / "settings.db");
    EXPECT_FALSE(store->setInt("Coins", 7));
    // The lock is still held here, so the final attempt to write fails too and the store can only
    // name the key it loses.
    store.reset();
    EXPECT_NE(log.str().find("1 change(s) could not be written and are lost: \"Coins\""), std::string::npos)
        << log.str();
}

}  // namespace
}  // namespace platform
