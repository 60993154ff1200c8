// The native settings store: one SQLite file, settings.db, in the data folder.
//
// The file holds one table, settings(key, kind, value), keyed by key; kind is 'int' or 'text' and
// says which of the two the value is. The journal is WAL with synchronous=FULL, and every write is
// its own transaction, so a value is on disk when the write returns. All statements are prepared
// once at open and take their key and value as bound parameters.
//
// Opening sets a broken file aside instead of failing: a file that is not a database, a damaged
// one, a folder in its place or a table without our columns is renamed to
// settings.db.broken-YYYYMMDD-HHMMSS (with its -wal, -shm and -journal files), one line on the
// log names it, and a fresh store is started. Nothing of the player's is deleted.
//
// Main thread only, like every store.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/store/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store cannot be used at all: the data folder cannot be created, the file cannot be opened
// or written (permissions, a read-only folder, a lock held too long), or a broken file cannot be
// set aside. what() is one line without the "ironpaw: " prefix.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStore : public SettingsStore {
public:
    // How long a write waits for another process (the prefs command, a second game) to let go.
    static constexpr int kBusyTimeoutMs = 2000;
    // What becomes of a change that cannot be written: kept to be written later (the game), or
    // dropped, the failure being the answer (the prefs command, which exits at once).
    enum class Unwritten { Keep, Drop };

    // Opens dataDir/settings.db, creating the folder (with its parents) and the file as needed.
    // A broken file is set aside as described above, with one line on `log`. Throws StoreError
    // when no usable store can be had. `log` must outlive the store: a failure of a later read
    // or write is reported on it once, and the read yields its default.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir,
                                             std::ostream& log = std::cerr,
                                             int busyTimeoutMs = kBusyTimeoutMs,
                                             Unwritten unwritten = Unwritten::Keep);

    // Writes what is kept (waiting the full time for a lock); names on the log what still cannot be.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key, int defaultValue) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    // A change that does not reach the file (another process holds the lock past the wait, a
    // full disk) returns false and, unless the store drops such changes, is kept: reads see it, and it is
    // written with the next change that gets through, by retryUnwritten, or at closing. The first failure is
    // said once on the log, and again once the kept changes are written.
    bool setInt(const std::string& key, int value) override;
    bool setString(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) override;
    bool remove(const std::string& key) override;
    std::vector<Entry> entries() override;
    // At most every half second, without waiting for a lock, so a frame never stalls on it.
    void retryUnwritten() override;

    const std::filesystem::path& file() const { return file_; }
    // Whether any read or write since open has failed (the prefs command turns this into its exit code).
    bool hadError() const { return hadError_; }
    // How many changes wait to be written.
    std::size_t unwrittenCount() const { return unwritten_.size(); }

private:
    // A kept change: the value to write, or nothing for a removal.
    using Change = std::optional<Value>;
    struct Statements;
    SqliteStore(sqlite3* db, std::filesystem::path file, std::ostream& log, int busyTimeoutMs,
                Unwritten unwritten);
    const Change* kept(const std::string& key) const;
    bool change(const std::string& key, Change value);
    // Runs one change as its own transaction (or as part of the open one); false when it failed.
    bool apply(const std::string& key, const Change& value);
    bool stepToEnd(sqlite3_stmt* statement);
    bool runControl(sqlite3_stmt* statement);
    // Writes every kept change in one transaction, waiting at most `waitMs` for the lock.
    void writeUnwritten(int waitMs);
    // Notes a failure; says so on the log the first time.
    void reportFailure(const char* what, const std::string& key);

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path file_;
    std::ostream& log_;
    int busyTimeoutMs_;
    Unwritten unwrittenPolicy_;
    std::map<std::string, Change> unwritten_;
    std::chrono::steady_clock::time_point nextRetry_{};
    std::string lastError_;
    bool hadError_ = false;
    bool failureReported_ = false;
};

// The store the game runs with: SqliteStore::open, or, when that throws, a MemoryStore after one
// line on `log` saying why and that changes will not be kept this run, so the game still starts.
// A store that can be read but not written (a read-only file, an unwritable folder) fills that
// MemoryStore with what it holds, so the player's progress is there.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& dataDir,
                                                 std::ostream& log = std::cerr);

// The name a broken store file is kept under: file.broken-YYYYMMDD-HHMMSS in local time, with -N
// added (N from 1) while that name, or its -wal, -shm or -journal companion, already exists.
std::filesystem::path brokenStoreName(const std::filesystem::path& file, std::time_t when);

}  // namespace platform
