// Opening the SQLite settings store: the checks a file passes before it is used, broken files
// set aside, and the fallbacks that let the game start when no store can be written.
#include <unistd.h>

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_detail.h"
#include "platform/store/sqlite_store.h"

namespace platform {

namespace fs = std::filesystem;
using namespace sqlite_detail;

namespace {

// SQLite's side files; a broken store keeps them beside it under its new name.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
// The first bytes of every SQLite database file.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " value NOT NULL"  // no declared type: SQLite keeps integers and texts exactly as bound
    ") WITHOUT ROWID";

// Damage to the file itself, as opposed to a lock, a permission or the disk.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void execute(sqlite3* db, const char* sql, const fs::path& file, const char* doing) {
    int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(db, code, file, doing);
}

// A damaged file is found here, before anything is written to it.
void checkIntegrity(sqlite3* db, const fs::path& file) {
    Statement check = prepare(db, "PRAGMA integrity_check(1)", file);
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) fail(db, code, file, "read");
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string result = verdict ? verdict : "";
    if (result != "ok") throw BrokenFile{"damaged: " + result};
}

// An empty database is fine (the table is created next); otherwise it must hold our table: the
// columns key (the primary key), kind and value. A later version may have added columns; they
// are left as they are.
void checkShape(sqlite3* db, const fs::path& file) {
    Statement count = prepare(db, "SELECT count(*) FROM sqlite_master", file);
    int code = sqlite3_step(count.get());
    if (code != SQLITE_ROW) fail(db, code, file, "read");
    if (sqlite3_column_int64(count.get(), 0) == 0) return;

    Statement columns = prepare(db, "SELECT name, pk FROM pragma_table_info('settings')", file);
    int keyPk = -1, others = 0;
    bool kind = false, value = false;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        std::string_view name = raw ? raw : "";
        int pk = sqlite3_column_int(columns.get(), 1);
        if (name == "key")
            keyPk = pk;
        else if (pk != 0)
            ++others;  // part of the primary key: a table keyed by more than the key
        kind = kind || name == "kind";
        value = value || name == "value";
    }
    if (code != SQLITE_DONE) fail(db, code, file, "read");
    if (keyPk != 1 || others != 0 || !kind || !value)
        throw BrokenFile{"it holds no settings table of the expected shape"};
}

bool hasContent(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

// Checks what can be told without SQLite. SQLite must not see an empty file that has a -wal: it
// would drop the -wal, which may hold everything. An empty file with only a rollback journal is
// what a first start killed at once leaves behind; SQLite opens that as the empty store it is.
void checkBeforeOpening(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return;
    if (!fs::is_regular_file(status)) throw BrokenFile{"it is not a file"};
    if (!hasContent(file)) {
        if (hasContent(file.string() + "-wal")) throw BrokenFile{"it is empty but has a write-ahead log"};
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // unreadable: SQLite says why
    char magic[kDatabaseMagic.size()] = {};
    in.read(magic, sizeof magic);
    if (std::string_view(magic, static_cast<std::size_t>(in.gcount())) != kDatabaseMagic)
        throw BrokenFile{"file is not a database"};
}

// Why this process cannot write the store, in a user's terms; empty when the permissions allow it.
// SQLite writes side files beside the store, so the folder must be writable as well as the file.
std::string whyNotWritable(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string why;
    if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0)
        why = "the file " + file.string() + " is read-only";
    if (access(folder.c_str(), W_OK) != 0)
        why += (why.empty() ? "" : " and ") + ("the data folder " + folder.string() + " cannot be written");
    return why;
}

// Opens, checks and prepares the file. Throws BrokenFile for a file to set aside, StoreError otherwise.
Database connectChecked(const fs::path& file) {
    checkBeforeOpening(file);
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) fail(db.get(), code, file, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), SqliteStore::kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        throw StoreError("cannot write settings store " + file.string() + ": it is read-only");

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

// As connectChecked, with a failure that the permissions explain said in those terms.
Database connect(const fs::path& file) {
    try {
        return connectChecked(file);
    } catch (const StoreError&) {
        if (std::string why = whyNotWritable(file); !why.empty())
            throw StoreError("cannot write settings store " + file.string() + ": " + why);
        throw;
    }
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

// A file name as a SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const fs::path& file) {
    std::string out;
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Every entry of a store that cannot be written, read without writing anything (not even
// SQLite's side files, which an unwritable folder cannot take), or nullptr when it cannot be read.
std::unique_ptr<MemoryStore> readOnlyCopy(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || !hasContent(file)) return nullptr;
    try {
        checkBeforeOpening(file);
    } catch (const BrokenFile&) {
        return nullptr;
    }
    // "immutable" reads the file alone; it would miss what a -wal holds, so only without one.
    const bool walHoldsWrites = hasContent(file.string() + "-wal");
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        if (walHoldsWrites && std::string_view(mode) == "immutable=1") break;
        const std::string uri = "file:" + uriPath(file) + "?" + mode;
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Database db(raw);
        if (code != SQLITE_OK) continue;
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), SqliteStore::kBusyTimeoutMs);
        try {
            checkIntegrity(db.get(), file);
            checkShape(db.get(), file);
            Statement all = prepare(db.get(), "SELECT key, kind, value FROM settings", file);
            std::vector<SettingsStore::Entry> entries;
            if (collectEntries(all.get(), entries) == SQLITE_DONE)
                return std::make_unique<MemoryStore>(std::move(entries));
        } catch (const BrokenFile&) {
        } catch (const StoreError&) {
        }
    }
    return nullptr;
}

}  // namespace

namespace sqlite_detail {

[[noreturn]] void fail(sqlite3* db, int code, const fs::path& file, const char* doing) {
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (isDamage(code)) throw BrokenFile{detail};
    throw StoreError("cannot " + std::string(doing) + " settings store " + file.string() + ": " + detail);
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

}  // namespace sqlite_detail

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, std::ostream& log, int busyTimeoutMs,
                                               Unwritten unwritten) {
    if (dataDir.empty()) throw StoreError("no data folder: give --data-dir, or set IRONPAW_DATA_DIR or HOME");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) throw StoreError("cannot create the data folder " + dataDir.string() + ": " + ec.message());

    fs::path file = dataDir / kFileName;
    try {
        return std::unique_ptr<SqliteStore>(
            new SqliteStore(connect(file).release(), file, log, busyTimeoutMs, unwritten));
    } catch (const BrokenFile& broken) {
        fs::path aside = setAside(file, broken.reason);
        log << "ironpaw: settings store " << file.string() << " could not be read (" << broken.reason
            << "); kept it as " << aside.string() << " and started a fresh one\n";
    }
    try {
        return std::unique_ptr<SqliteStore>(
            new SqliteStore(connect(file).release(), file, log, busyTimeoutMs, unwritten));
    } catch (const BrokenFile& broken) {
        throw StoreError("cannot create settings store " + file.string() + ": " + broken.reason);
    }
}

std::unique_ptr<SettingsStore> openSettingsStore(const fs::path& dataDir, std::ostream& log) {
    try {
        return SqliteStore::open(dataDir, log);
    } catch (const StoreError& error) {
        if (auto saved = readOnlyCopy(dataDir / kFileName)) {
            log << "ironpaw: " << error.what()
                << "; the progress in it is read, but changes will not be kept this run\n";
            return saved;
        }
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
