// The native settings store: one SQLite file, settings.db, in the data folder.
//
// The file holds one table, settings(key, kind, value), keyed by key; kind is 'int' or 'text' and
// says which of the two the value is. The journal is WAL with synchronous=FULL, and every write is
// its own transaction, so a value is on disk when the write returns. All statements are prepared
// once at open and take their key and value as bound parameters.
//
// Opening sets a broken file aside instead of failing: a file that is not a database, a damaged
// one, a folder in its place or a table of another shape is renamed to
// settings.db.broken-YYYYMMDD-HHMMSS (with its -wal, -shm and -journal files), one line on the
// log names it, and a fresh store is started. Nothing of the player's is deleted.
//
// Main thread only, like every store.
#pragma once

#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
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
    // Opens dataDir/settings.db, creating the folder (with its parents) and the file as needed.
    // A broken file is set aside as described above, with one line on `log`. Throws StoreError
    // when no usable store can be had. `log` must outlive the store: a failure of a later read
    // or write is reported on it once (the first one only), and the read yields its default.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir,
                                             std::ostream& log = std::cerr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key, int defaultValue) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) override;
    void remove(const std::string& key) override;
    std::vector<Entry> entries() override;

    const std::filesystem::path& file() const { return file_; }
    // Whether any read or write since open has failed (the prefs command turns this into its exit code).
    bool hadError() const { return hadError_; }

private:
    struct Statements;
    SqliteStore(sqlite3* db, std::filesystem::path file, std::ostream& log);
    // Runs a prepared write to completion; reports a failure.
    void runWrite(sqlite3_stmt* statement, const char* what, const std::string& key);
    // Notes a failed step; says so on the log the first time.
    void reportFailure(const char* what, const std::string& key);

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path file_;
    std::ostream& log_;
    bool hadError_ = false;
};

// The store the game runs with: SqliteStore::open, or, when that throws, a MemoryStore after one
// line on `log` saying why and that settings will not be kept this run, so the game still starts.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& dataDir,
                                                 std::ostream& log = std::cerr);

// The name a broken store file is kept under: file.broken-YYYYMMDD-HHMMSS in local time, with -N
// added (N from 1) while that name, or its -wal, -shm or -journal companion, already exists.
std::filesystem::path brokenStoreName(const std::filesystem::path& file, std::time_t when);

}  // namespace platform
