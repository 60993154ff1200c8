// The prefs command: argument checking, then one operation on the SQLite settings store.
#include "platform/app/prefs_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace platform {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kUsage = "list | get KEY | set KEY VALUE [--string] | delete KEY [--data-dir DIR]";

// The parsed command line. Once parse() has returned no error, `words` holds exactly what the
// subcommand takes (none for list, the key for get and delete, key and value for set), so later
// code indexes it unchecked.
struct PrefsRequest {
    std::string subcommand;
    std::vector<std::string> words;  // after the subcommand, options taken out
    std::optional<std::string> dataDir;
    bool forceString = false;
};

// Why the arguments cannot be used; empty when they can.
using ArgumentError = std::string;

// A bare "--" is an ordinary word, and so is "-5", which lets negative numbers be values.
bool isOption(const std::string& word) {
    return word.size() > 2 && word.compare(0, 2, "--") == 0;
}

// Moves the options into `request` and leaves the other words in `rest` in their order, so options
// may stand anywhere: `set --string Coins 5` leaves set, Coins, 5. On an error `request` may be
// partly filled.
ArgumentError takeOptions(const std::vector<std::string>& args, PrefsRequest& request,
                          std::vector<std::string>& rest) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--data-dir") {
            if (request.dataDir) return "--data-dir is given twice";
            // The end test comes first, as it guards the reads of args[i + 1]. A following option
            // means the folder was forgotten, as in `--data-dir --string`.
            if (i + 1 == args.size() || args[i + 1].empty() || isOption(args[i + 1]))
                return "--data-dir needs a folder";
            // Steps over the folder too, or the next turn would take it for a word.
            request.dataDir = args[++i];
        } else if (word == "--string") {
            if (request.forceString) return "--string is given twice";
            request.forceString = true;
        } else if (isOption(word)) {
            return "unknown option " + word;
        } else {
            rest.push_back(word);
        }
    }
    return {};
}

// The number of words each subcommand takes after its name, or nothing for an unknown one.
std::optional<std::size_t> wordCountOf(const std::string& subcommand) {
    if (subcommand == "list") return 0;
    if (subcommand == "get" || subcommand == "delete") return 1;
    if (subcommand == "set") return 2;
    return std::nullopt;
}

// Called only for names that wordCountOf knows, so the last line stands for set alone.
const char* shapeOf(const std::string& subcommand) {
    if (subcommand == "list") return "list";
    if (subcommand == "get") return "get KEY";
    if (subcommand == "delete") return "delete KEY";
    return "set KEY VALUE [--string]";
}

// Options come out before the words are counted, so they never upset the count. The subcommand is
// checked next, since the count depends on it.
ArgumentError parse(const std::vector<std::string>& args, PrefsRequest& request) {
    std::vector<std::string> rest;
    if (ArgumentError error = takeOptions(args, request, rest); !error.empty()) return error;
    if (rest.empty()) return std::string("missing subcommand (") + kUsage + ")";
    request.subcommand = rest.front();
    request.words.assign(rest.begin() + 1, rest.end());
    std::optional<std::size_t> count = wordCountOf(request.subcommand);
    if (!count) return "unknown subcommand \"" + request.subcommand + "\" (" + kUsage + ")";
    if (request.words.size() != *count) {
        const char* problem = request.words.size() < *count ? " is missing words" : " takes no more words";
        return request.subcommand + problem + "; usage: ironpaw prefs " + shapeOf(request.subcommand) +
               " [--data-dir DIR]";
    }
    if (request.forceString && request.subcommand != "set") return "--string only goes with set";
    // The count guards front(), as list has no words. Only the key must be non-empty: `set KEY ""`
    // stores an empty string.
    if (*count > 0 && request.words.front().empty()) return "the key is empty";
    return {};
}

enum class NumberKind { NotANumber, Fits, OutOfRange };

// A whole number is an optional '-' followed by decimal digits only.
NumberKind readWholeNumber(std::string_view text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading space or '+', so "+5" is not a number here. Leading zeros are
    // accepted and lost: "007" gives 7.
    auto [end, error] = std::from_chars(first, last, value);
    // Tested before the range: from_chars runs past all the digits even when they overflow, so
    // "99999999999x" stops at the x and counts as text, while "99999999999" reaches the end and is
    // out of range.
    if (end != last || text.empty()) return NumberKind::NotANumber;
    if (error == std::errc::result_out_of_range) return NumberKind::OutOfRange;
    return error == std::errc{} ? NumberKind::Fits : NumberKind::NotANumber;
}

// A string on one line between quotes; quotes, backslashes and control bytes escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test; as
        // unsigned they go out unchanged, which keeps UTF-8 text readable.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for a backslash, x, two hex digits and the terminating zero.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Keys are shown bare unless that would make the line ambiguous.
std::string shownKey(const std::string& key) {
    // A key such as "a = b" would otherwise read as key a with value b in the list.
    bool plain = std::all_of(key.begin(), key.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f && c != '"' && c != '\\' && c != '=';
    });
    // all_of is true for an empty key, so that case needs its own test to be shown as "".
    return plain && !key.empty() ? key : quoted(key);
}

// With quotes, the list tells the integer 5 from the string "5"; get asks for none and prints both
// alike.
std::string shownValue(const SettingsStore::Value& value, bool quoteStrings) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    const auto& text = std::get<std::string>(value);
    return quoteStrings ? quoted(text) : text;
}

// Nothing is returned both for a missing key and when the entries could not be read, so the caller
// asks hadError() which it was.
std::optional<SettingsStore::Value> find(SettingsStore& store, const std::string& key) {
    for (auto& entry : store.entries())
        if (entry.key == key) return std::move(entry.value);
    return std::nullopt;
}

void runList(SqliteStore& store, std::ostream& out) {
    for (const auto& entry : store.entries())
        out << shownKey(entry.key) << " = " << shownValue(entry.value, true) << '\n';
}

// The key is quoted even when plain, so a line break in it cannot split the error line.
int reportMissing(const SqliteStore& store, const std::string& key, std::ostream& err) {
    err << "ironpaw prefs: no key " << quoted(key) << " in " << store.file().string() << '\n';
    return kExitFailed;
}

// Runs the checked request. A store failure has already been reported by the store itself.
int runRequest(SqliteStore& store, const PrefsRequest& request, std::optional<int> number, std::ostream& out,
               std::ostream& err) {
    const std::string& sub = request.subcommand;
    if (sub == "list") {
        runList(store, out);
        return kExitOk;
    }
    const std::string& key = request.words[0];
    if (sub == "get") {
        std::optional<SettingsStore::Value> value = find(store, key);
        if (!value) return store.hadError() ? kExitFailed : reportMissing(store, key, err);
        out << shownValue(*value, false) << '\n';
        return kExitOk;
    }
    if (sub == "delete") {
        // Asked first, so that deleting an absent key is reported and exits with 1.
        if (!store.has(key)) return store.hadError() ? kExitFailed : reportMissing(store, key, err);
        store.remove(key);
        return kExitOk;
    }
    // `number` is set only when the value read as an integer that fits and --string was not given.
    if (number)
        store.setInt(key, *number);
    else
        store.setString(key, request.words[1]);
    // Not the final word: runPrefsCommand turns this into a failure if the store had an error
    // while writing.
    return kExitOk;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PrefsRequest request;
    if (ArgumentError error = parse(args, request); !error.empty()) {
        err << "ironpaw prefs: " << error << '\n';
        return kExitUsage;
    }

    // The value's type is settled before the store is opened, so a bad value touches nothing.
    std::optional<int> number;
    // `set Coins 100` stores an integer, `set Coins 100 --string` and `set Coins 1x` store
    // strings.
    if (request.subcommand == "set" && !request.forceString) {
        const std::string& value = request.words[1];
        int parsed = 0;
        NumberKind kind = readWholeNumber(value, parsed);
        // Refused, not quietly stored as text, so the type of a stored number never depends on its
        // size unnoticed.
        if (kind == NumberKind::OutOfRange) {
            err << "ironpaw prefs: " << value
                << " is outside the integer range -2147483648..2147483647; add --string to store it as "
                   "text\n";
            return kExitUsage;
        }
        if (kind == NumberKind::Fits) number = parsed;
    }

    std::unique_ptr<SqliteStore> store;
    // Only a StoreError becomes exit code 1; any other exception passes to the caller.
    try {
        // A write that fails is the command's answer (exit 1); it must not land later, when the store closes.
        store = SqliteStore::open(resolveDataDir(request.dataDir), err, SqliteStore::kBusyTimeoutMs,
                                  SqliteStore::Unwritten::Drop);
    } catch (const StoreError& error) {
        err << "ironpaw prefs: " << error.what() << '\n';
        return kExitFailed;
    }
    int code = runRequest(*store, request, number, out, err);
    // Checked last for every subcommand, as list and set return success without looking at the
    // store's error state themselves.
    return store->hadError() ? kExitFailed : code;
}

}  // namespace platform
