// The SQLite settings store: opening (with broken files set aside), typed reads, durable writes.
#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/store/memory_store.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.db";
// SQLite's side files; a broken store keeps them beside it under its new name.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
// How long a write waits for another process (the prefs command, a second game) to let go.
constexpr int kBusyTimeoutMs = 2000;
// The first bytes of every SQLite database file.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " value NOT NULL"  // no declared type: SQLite keeps integers and texts exactly as bound
    ") WITHOUT ROWID";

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

// Damage to the file itself, as opposed to a lock, a permission or the disk.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void fail(sqlite3* db, int code, const fs::path& file, const char* doing) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (isDamage(code)) throw BrokenFile{detail};
    throw StoreError("cannot " + std::string(doing) + " settings store " + file.string() + ": " + detail);
}

void execute(sqlite3* db, const char* sql, const fs::path& file, const char* doing) {
    int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(db, code, file, doing);
}

Statement prepare(sqlite3* db, const char* sql, const fs::path& file) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    // A plain SQL error here means the table is not the one these statements expect.
    if ((code & 0xff) == SQLITE_ERROR)
        throw BrokenFile{std::string("unexpected table: ") + sqlite3_errmsg(db)};
    if (code != SQLITE_OK) fail(db, code, file, "read");
    return statement;
}

// A damaged file is found here, before anything is written to it.
void checkIntegrity(sqlite3* db, const fs::path& file) {
    Statement check = prepare(db, "PRAGMA quick_check(1)", file);
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) fail(db, code, file, "read");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string result = verdict ? verdict : "";
    if (result != "ok") throw BrokenFile{"damaged: " + result};
}

// An empty database is fine (the table is created next); otherwise it must hold our table.
void checkShape(sqlite3* db, const fs::path& file) {
    Statement count = prepare(db, "SELECT count(*) FROM sqlite_master", file);
    int code = sqlite3_step(count.get());
    if (code != SQLITE_ROW) fail(db, code, file, "read");
    if (sqlite3_column_int64(count.get(), 0) == 0) return;

    Statement columns = prepare(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", file);
    const std::array<std::pair<std::string, int>, 3> expected = {{{"key", 1}, {"kind", 0}, {"value", 0}}};
    std::size_t seen = 0;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        int pk = sqlite3_column_int(columns.get(), 1);
        if (seen >= expected.size() || !name || expected[seen].first != name || expected[seen].second != pk)
            throw BrokenFile{"it holds no settings table of the expected shape"};
        ++seen;
    }
    if (code != SQLITE_DONE) fail(db, code, file, "read");
    if (seen != expected.size()) throw BrokenFile{"it holds no settings table of the expected shape"};
}

bool hasSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::file_size(file.string() + suffix, ec) > 0 && !ec) return true;
    return false;
}

// Checks what can be told without SQLite. SQLite must not see a file it cannot read while that
// file has side files: it would drop a -wal that it finds no use for.
void checkBeforeOpening(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return;
    if (!fs::is_regular_file(status)) throw BrokenFile{"it is not a file"};
    if (fs::file_size(file, ec) == 0 && !ec) {
        if (hasSideFiles(file)) throw BrokenFile{"it is empty but has side files"};
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // unreadable: SQLite says why
    char magic[kDatabaseMagic.size()] = {};
    in.read(magic, sizeof magic);
    if (std::string_view(magic, static_cast<std::size_t>(in.gcount())) != kDatabaseMagic)
        throw BrokenFile{"file is not a database"};
}

// Opens, checks and prepares the file. Throws BrokenFile for a file to set aside, StoreError otherwise.
Database connect(const fs::path& file) {
    checkBeforeOpening(file);
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) fail(db.get(), code, file, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw StoreError("cannot write settings store " + file.string() + ": the file is read-only");

    // Until the file has passed its checks, closing must not fold the -wal into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    checkIntegrity(db.get(), file);
    checkShape(db.get(), file);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    execute(db.get(), "PRAGMA journal_mode=WAL", file, "open");
    execute(db.get(), "PRAGMA synchronous=FULL", file, "open");
    execute(db.get(), kCreateTable, file, "create");
    return db;
}

std::string stampOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool nameTaken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

// Moves the broken file and its side files to a free name; returns that name.
fs::path setAside(const fs::path& file, const std::string& reason) {
    fs::path aside = brokenStoreName(file, std::time(nullptr));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        throw StoreError("settings store " + file.string() + " could not be read (" + reason +
                         ") and could not be set aside: " + ec.message());
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) throw StoreError("could not set aside " + companion.string() + ": " + ec.message());
    }
    return aside;
}

bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The string outlives the step, and the statement is reset before the caller returns.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Resets a statement when the call that used it returns, so no read keeps a snapshot open.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

struct SqliteStore::Statements {
    Statement getInt, getString, setInt, setString, has, remove, entries;
};

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, std::ostream& log) {
    if (dataDir.empty()) throw StoreError("no data folder: give --data-dir, or set IRONPAW_DATA_DIR or HOME");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) throw StoreError("cannot create the data folder " + dataDir.string() + ": " + ec.message());

    fs::path file = dataDir / kFileName;
    try {
        return std::unique_ptr<SqliteStore>(new SqliteStore(connect(file).release(), file, log));
    } catch (const BrokenFile& broken) {
        fs::path aside = setAside(file, broken.reason);
        log << "ironpaw: settings store " << file.string() << " could not be read (" << broken.reason
            << "); kept it as " << aside.string() << " and started a fresh one\n";
    }
    try {
        return std::unique_ptr<SqliteStore>(new SqliteStore(connect(file).release(), file, log));
    } catch (const BrokenFile& broken) {
        throw StoreError("cannot create settings store " + file.string() + ": " + broken.reason);
    }
}

SqliteStore::SqliteStore(sqlite3* db, fs::path file, std::ostream& log)
    : db_(db), statements_(std::make_unique<Statements>()), file_(std::move(file)), log_(log) {
    try {
        Statements& s = *statements_;
        s.getInt = prepare(db_, "SELECT value FROM settings WHERE key = ?1 AND kind = 'int'", file_);
        s.getString = prepare(db_, "SELECT value FROM settings WHERE key = ?1 AND kind = 'text'", file_);
        s.setInt = prepare(db_,
                           "INSERT INTO settings (key, kind, value) VALUES (?1, 'int', ?2)"
                           " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           file_);
        s.setString = prepare(db_,
                              "INSERT INTO settings (key, kind, value) VALUES (?1, 'text', ?2)"
                              " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              file_);
        s.has = prepare(db_, "SELECT 1 FROM settings WHERE key = ?1", file_);
        s.remove = prepare(db_, "DELETE FROM settings WHERE key = ?1", file_);
        s.entries = prepare(db_, "SELECT key, kind, value FROM settings ORDER BY key", file_);
    } catch (...) {
        statements_.reset();
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    statements_.reset();
    sqlite3_close_v2(db_);
}

int SqliteStore::getInt(const std::string& key, int defaultValue) {
    sqlite3_stmt* statement = statements_->getInt.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        std::int64_t value = sqlite3_column_int64(statement, 0);
        return fitsInt(value) ? static_cast<int>(value) : defaultValue;
    }
    if (code != SQLITE_DONE) reportFailure("read", key);
    return defaultValue;
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* statement = statements_->getString.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return columnText(statement, 0);
    if (code != SQLITE_DONE) reportFailure("read", key);
    return defaultValue;
}

void SqliteStore::setInt(const std::string& key, int value) {
    sqlite3_stmt* statement = statements_->setInt.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    sqlite3_bind_int64(statement, 2, value);
    runWrite(statement, "write", key);
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = statements_->setString.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    bindText(statement, 2, value);
    runWrite(statement, "write", key);
}

bool SqliteStore::has(const std::string& key) {
    sqlite3_stmt* statement = statements_->has.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) reportFailure("read", key);
    return false;
}

void SqliteStore::remove(const std::string& key) {
    sqlite3_stmt* statement = statements_->remove.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    runWrite(statement, "delete", key);
}

std::vector<SettingsStore::Entry> SqliteStore::entries() {
    std::vector<Entry> out;
    sqlite3_stmt* statement = statements_->entries.get();
    ResetOnExit reset(statement);
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = columnText(statement, 0);
        if (columnText(statement, 1) == "int")
            out.push_back({std::move(key), sqlite3_column_int64(statement, 2)});
        else
            out.push_back({std::move(key), columnText(statement, 2)});
    }
    if (code != SQLITE_DONE) reportFailure("list", "");
    return out;
}

void SqliteStore::runWrite(sqlite3_stmt* statement, const char* what, const std::string& key) {
    // Autocommit: the statement is its own transaction, committed (and synced) before step returns.
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) reportFailure(what, key);
}

void SqliteStore::reportFailure(const char* what, const std::string& key) {
    if (!hadError_) {
        log_ << "ironpaw: settings store " << file_.string() << ": could not " << what;
        if (!key.empty()) log_ << " \"" << key << "\"";
        log_ << " (" << sqlite3_errmsg(db_) << "); later failures are not reported\n";
    }
    hadError_ = true;
}

std::unique_ptr<SettingsStore> openSettingsStore(const fs::path& dataDir, std::ostream& log) {
    try {
        return SqliteStore::open(dataDir, log);
    } catch (const StoreError& error) {
        log << "ironpaw: " << error.what() << "; settings will not be kept this run\n";
        return std::make_unique<MemoryStore>();
    }
}

fs::path brokenStoreName(const fs::path& file, std::time_t when) {
    std::string base = file.string() + ".broken-" + stampOf(when);
    if (!nameTaken(base)) return base;
    for (int n = 1;; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!nameTaken(candidate)) return candidate;
    }
}

}  // namespace platform
