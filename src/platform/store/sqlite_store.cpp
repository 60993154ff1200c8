// The SQLite settings store's reads and writes, and the changes it keeps while it cannot write.
#include "platform/store/sqlite_store.h"

#include <limits>
#include <utility>

#include "platform/store/sqlite_detail.h"

namespace platform {

namespace fs = std::filesystem;
using namespace sqlite_detail;

namespace {

// How often a frame may try again to write what is kept: each try costs the disk a sync.
constexpr std::chrono::milliseconds kRetryInterval{500};

// Guards the narrowing to int: a stored 3000000000 is above 2147483647, so getInt gives the
// default instead of a wrapped number.
bool fitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The string outlives the step, and the statement is reset before the caller returns.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The blob pointer is fetched before the byte count, so the count matches the form the pointer
// refers to. The explicit length keeps zero bytes inside the text, and a null pointer becomes an
// empty string.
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
        // The bindings point into the caller's strings, so they are dropped before those strings
        // can go away.
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the same statement a second time, perhaps while a later call is using it.
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

namespace sqlite_detail {

// Expects the columns in the order key, kind, value. Rows read before a failure stay in out, so
// the caller must check the returned code to know whether the list is complete.
int collectEntries(sqlite3_stmt* statement, std::vector<SettingsStore::Entry>& out) {
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string kind = columnText(statement, 1);
        if (kind == "int")
            out.push_back({columnText(statement, 0), sqlite3_column_int64(statement, 2)});
        else if (kind == "text")
            out.push_back({columnText(statement, 0), columnText(statement, 2)});
    }
    return code;
}

}  // namespace sqlite_detail

// Prepared once by the constructor and reused by each call. Destroying this struct finalizes them
// all, which has to happen before the connection is closed.
struct SqliteStore::Statements {
    Statement getInt, getString, setInt, setString, has, remove, entries, begin, commit, rollback;
};

// Takes over db: when preparing a statement throws, the handle is closed here, because the
// destructor does not run for an object whose constructor threw. The caller must have let go of
// the handle already.
SqliteStore::SqliteStore(sqlite3* db, fs::path file, std::ostream& log, int busyTimeoutMs,
                         Unwritten unwritten)
    : db_(db),
      statements_(std::make_unique<Statements>()),
      file_(std::move(file)),
      log_(log),
      busyTimeoutMs_(busyTimeoutMs),
      unwrittenPolicy_(unwritten) {
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    try {
        Statements& s = *statements_;
        // The kind filter makes a key of the other type look absent, which is how such a read ends
        // in the default.
        s.getInt = prepare(db_, "SELECT value FROM settings WHERE key = ?1 AND kind = 'int'", file_);
        s.getString = prepare(db_, "SELECT value FROM settings WHERE key = ?1 AND kind = 'text'", file_);
        // On a key that exists, kind and value are replaced together, so setInt on a key holding
        // text turns it into an integer rather than leaving a mismatched pair.
        s.setInt = prepare(db_,
                           "INSERT INTO settings (key, kind, value) VALUES (?1, 'int', ?2)"
                           " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           file_);
        s.setString = prepare(db_,
                              "INSERT INTO settings (key, kind, value) VALUES (?1, 'text', ?2)"
                              " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              file_);
        s.has = prepare(db_, "SELECT 1 FROM settings WHERE key = ?1 AND kind IN ('int', 'text')", file_);
        s.remove = prepare(db_, "DELETE FROM settings WHERE key = ?1", file_);
        s.entries = prepare(db_, "SELECT key, kind, value FROM settings ORDER BY key", file_);
        // IMMEDIATE takes the write lock at the start, so a store locked by another writer shows
        // at BEGIN and not halfway through the kept changes.
        s.begin = prepare(db_, "BEGIN IMMEDIATE", file_);
        s.commit = prepare(db_, "COMMIT", file_);
        s.rollback = prepare(db_, "ROLLBACK", file_);
    } catch (...) {
        statements_.reset();
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    // The last chance for kept changes: waiting the full time for a lock is fine at closing.
    if (!unwritten_.empty()) writeUnwritten(busyTimeoutMs_);
    if (!unwritten_.empty()) {
        log_ << "ironpaw: settings store " << file_.string() << ": " << unwritten_.size()
             << " change(s) could not be written and are lost:";
        for (const auto& [key, change] : unwritten_) log_ << " \"" << key << "\"";
        log_ << "\n";
    }
    statements_.reset();
    sqlite3_close_v2(db_);
}

// Three answers: null when nothing waits for the key, a change with a value for a waiting write,
// and an empty change for a waiting removal. The pointer is good only until the entry leaves
// unwritten_.
const SqliteStore::Change* SqliteStore::kept(const std::string& key) const {
    auto it = unwritten_.find(key);
    return it == unwritten_.end() ? nullptr : &it->second;
}

// A kept change answers first, since the file still holds the older value. A kept removal or a
// kept string gives the default without asking the file.
int SqliteStore::getInt(const std::string& key, int defaultValue) {
    if (const Change* change = kept(key)) {
        const auto* value = *change ? std::get_if<std::int64_t>(&**change) : nullptr;
        return value ? static_cast<int>(*value) : defaultValue;
    }
    sqlite3_stmt* statement = statements_->getInt.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    if (code == SQLITE_ROW) {
        std::int64_t value = sqlite3_column_int64(statement, 0);
        return fitsInt(value) ? static_cast<int>(value) : defaultValue;
    }
    if (code != SQLITE_DONE) reportFailure("read", key);
    return defaultValue;
}

std::string SqliteStore::getString(const std::string& key, const std::string& defaultValue) {
    if (const Change* change = kept(key)) {
        const auto* value = *change ? std::get_if<std::string>(&**change) : nullptr;
        return value ? *value : defaultValue;
    }
    sqlite3_stmt* statement = statements_->getString.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    if (code == SQLITE_ROW) return columnText(statement, 0);
    if (code != SQLITE_DONE) reportFailure("read", key);
    return defaultValue;
}

bool SqliteStore::setInt(const std::string& key, int value) {
    return change(key, Value{std::int64_t{value}});
}

bool SqliteStore::setString(const std::string& key, const std::string& value) {
    return change(key, Value{value});
}

bool SqliteStore::remove(const std::string& key) {
    return change(key, std::nullopt);
}

bool SqliteStore::has(const std::string& key) {
    // A kept removal answers false even though the row is still in the file.
    if (const Change* change = kept(key)) return change->has_value();
    sqlite3_stmt* statement = statements_->has.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) reportFailure("read", key);
    return false;
}

std::vector<SettingsStore::Entry> SqliteStore::entries() {
    std::vector<Entry> stored;
    {
        sqlite3_stmt* statement = statements_->entries.get();
        ResetOnExit reset(statement);
        // A failed listing is reported, but the rows read up to then are still returned.
        if (collectEntries(statement, stored) != SQLITE_DONE) {
            lastError_ = sqlite3_errmsg(db_);
            reportFailure("list", "");
        }
    }
    if (unwritten_.empty()) return stored;
    // The kept changes stand in for what the file still holds, in key order like the rest.
    std::vector<Entry> out;
    auto change = unwritten_.begin();
    // Appends the waiting changes up to and including the given key, or all that remain for null;
    // removals are passed over and add nothing. With a and c stored, and b=2 and a removal of c
    // waiting, the result is a, b.
    auto keepChangesBefore = [&](const std::string* key) {
        for (; change != unwritten_.end() && (!key || change->first <= *key); ++change)
            if (change->second) out.push_back({change->first, *change->second});
    };
    for (Entry& e : stored) {
        keepChangesBefore(&e.key);
        // A stored row with a kept change is dropped, as the lambda has already added its new
        // value or skipped its removal.
        if (!kept(e.key)) out.push_back(std::move(e));
    }
    keepChangesBefore(nullptr);
    return out;
}

// All three writes come through here; an empty value means removal. True means the change is in
// the file. With nothing waiting it is written directly, and a failure is kept only under the Keep
// policy.
bool SqliteStore::change(const std::string& key, Change value) {
    if (unwritten_.empty()) {
        if (apply(key, value)) return true;
        const char* what = value ? "write" : "delete";
        // Kept before the report, so that the message can say so.
        if (unwrittenPolicy_ == Unwritten::Keep) unwritten_.emplace(key, std::move(value));
        reportFailure(what, key);
        return false;
    }
    // Changes are kept already, so the store is busy: this one joins them, and they all go in
    // together now if the store has come free, without waiting if it has not.
    unwritten_[key] = std::move(value);
    writeUnwritten(0);
    // Success empties unwritten_, so finding the key still there means the write failed.
    return !kept(key);
}

// Used both alone and inside the transaction of writeUnwritten. Deleting a key that has no row
// also succeeds.
bool SqliteStore::apply(const std::string& key, const Change& value) {
    sqlite3_stmt* statement = !value                                         ? statements_->remove.get()
                              : std::holds_alternative<std::int64_t>(*value) ? statements_->setInt.get()
                                                                             : statements_->setString.get();
    ResetOnExit reset(statement);
    bindText(statement, 1, key);
    if (value) {
        if (const auto* number = std::get_if<std::int64_t>(&*value))
            sqlite3_bind_int64(statement, 2, *number);
        else
            bindText(statement, 2, std::get<std::string>(*value));
    }
    // Autocommit: outside a transaction the statement is its own, committed and synced here.
    return stepToEnd(statement);
}

bool SqliteStore::stepToEnd(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    lastError_ = sqlite3_errmsg(db_);  // before the reset, which may replace it
    return false;
}

bool SqliteStore::runControl(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return stepToEnd(statement);
}

// Writes the kept changes in one transaction, all or none: after a failure unwritten_ is untouched
// and can be tried again. waitMs is how long to wait for a lock; 0 gives up at once. The normal
// timeout is restored afterwards for other calls.
void SqliteStore::writeUnwritten(int waitMs) {
    sqlite3_busy_timeout(db_, waitMs);
    bool written = runControl(statements_->begin.get());
    for (auto it = unwritten_.begin(); written && it != unwritten_.end(); ++it)
        written = apply(it->first, it->second);
    written = written && runControl(statements_->commit.get());
    // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite already
    // rolled back by itself, there is nothing to undo. An open one must end here, or the next
    // BEGIN would fail.
    if (!written && !sqlite3_get_autocommit(db_)) runControl(statements_->rollback.get());
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // Counted from the end of each try, failed or not, including those made by change.
    nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
    if (!written) return;
    log_ << "ironpaw: settings store " << file_.string() << ": the " << unwritten_.size()
         << " kept change(s) are written now\n";
    unwritten_.clear();
    // Lets the next failure be logged again.
    failureReported_ = false;
}

void SqliteStore::retryUnwritten() {
    // After a try that ended at 1000 ms, calls before 1500 ms return here without touching the
    // disk.
    if (unwritten_.empty() || std::chrono::steady_clock::now() < nextRetry_) return;
    writeUnwritten(0);
}

// Logs the first failure and stays quiet until kept changes have been written, so a busy store
// does not fill the log each frame. hadError_ is set even when nothing is logged. Callers must
// fill lastError_ first.
void SqliteStore::reportFailure(const char* what, const std::string& key) {
    hadError_ = true;
    if (failureReported_) return;
    failureReported_ = true;
    log_ << "ironpaw: settings store " << file_.string() << ": could not " << what;
    if (!key.empty()) log_ << " \"" << key << "\"";
    log_ << " (" << lastError_ << ")";
    if (!unwritten_.empty()) log_ << "; the change is kept and written as soon as the store can take it";
    log_ << "\n";
}

}  // namespace platform
