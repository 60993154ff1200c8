// What the SQLite store's opening and its reads and writes share: owning handles and the way a
// failed step becomes an error. Internal to platform/store.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/settings_store.h"

namespace platform::sqlite_detail {

constexpr const char* kFileName = "settings.db";

// The file is there but is not a usable settings database; opening sets it aside.
struct BrokenFile {
    std::string reason;
};

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Throws BrokenFile for damage to the file itself, StoreError for anything else (a lock, a
// permission, the disk), naming what was being done.
[[noreturn]] void fail(sqlite3* db, int code, const std::filesystem::path& file, const char* doing);
// Prepares a statement kept for the store's life; a plain SQL error means an unexpected table.
Statement prepare(sqlite3* db, const char* sql, const std::filesystem::path& file);

// Steps a "SELECT key, kind, value" statement to its end, appending the rows of the two kinds
// this version knows ('int' and 'text'; rows of any other kind are left alone). Returns the last
// step's result code: SQLITE_DONE when every row was read.
int collectEntries(sqlite3_stmt* statement, std::vector<SettingsStore::Entry>& out);

}  // namespace platform::sqlite_detail
