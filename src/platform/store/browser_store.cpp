/*
 * Keeps settings in memory and mirrors them to the page's localStorage as one JSON object. open()
 * reads and parses the stored text once; afterwards reads are answered from memory, and each
 * change updates memory first and then rewrites the whole text through save(). Integers and
 * strings are tagged by kind, so they come back as the type they were stored with.
 */
#include "platform/store/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <ostream>

namespace platform {

namespace {

constexpr const char* kStorageKey = "ironpaw.settings";

// JavaScript, kept out of the C++ formatter's reach.
// clang-format off
// The stored text under `key` (malloc'd), or nullptr when there is none or storage is off.
EM_JS(char*, storageRead, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // Counts UTF-8 bytes, not characters, plus one for the closing zero: "é" needs 3.
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        // Access to localStorage can itself throw when the browser blocks it; the 0 reaches C++ as
        // nullptr, the same as no stored text.
        return 0;
    }
});

EM_JS(int, storageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

using Json = nlohmann::ordered_json;

// The entries of a stored text: {"key": {"int": n} or {"text": s}, ...}; throws when it is not that.
std::vector<SettingsStore::Entry> parseEntries(const std::string& text) {
    // One bad entry rejects the whole text, as the throw discards those already gathered.
    std::vector<SettingsStore::Entry> entries;
    Json all = Json::parse(text);
    if (!all.is_object()) throw std::runtime_error("not an object");
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Json& v = it.value();
        // contains() is false on anything but an object, so a bare 5 falls through to the throw.
        if (v.contains("int") && v["int"].is_number_integer())
            entries.push_back({it.key(), v["int"].get<std::int64_t>()});
        else if (v.contains("text") && v["text"].is_string())
            entries.push_back({it.key(), v["text"].get<std::string>()});
        else
            throw std::runtime_error("a value of no known kind");
    }
    return entries;
}

}  // namespace

std::unique_ptr<BrowserStore> BrowserStore::open(std::ostream& log) {
    char* raw = storageRead(kStorageKey);
    if (!raw) return std::unique_ptr<BrowserStore>(new BrowserStore({}));
    std::string text(raw);
    // The text was allocated with _malloc on the JavaScript side and is ours to free once copied.
    std::free(raw);
    try {
        return std::unique_ptr<BrowserStore>(new BrowserStore(parseEntries(text)));
    } catch (const std::exception& e) {
        // The time in seconds keeps a later unreadable text from landing on the same key, unless
        // both fall in one second.
        const std::string aside = std::string(kStorageKey) + ".broken-" + std::to_string(std::time(nullptr));
        storageWrite(aside.c_str(), text.c_str());
        log << "ironpaw: the stored settings could not be read (" << e.what() << "); kept them as \"" << aside
            << "\" and started fresh\n";
        return std::unique_ptr<BrowserStore>(new BrowserStore({}));
    }
}

bool BrowserStore::save() {
    Json all = Json::object();
    for (const Entry& e : values_.entries()) {
        if (const auto* n = std::get_if<std::int64_t>(&e.value))
            all[e.key] = Json{{"int", *n}};
        else
            all[e.key] = Json{{"text", std::get<std::string>(e.value)}};
    }
    // Invalid UTF-8 in a string is replaced instead of making dump() throw, so one bad value
    // cannot block saving the rest.
    return storageWrite(kStorageKey, all.dump(-1, ' ', false, Json::error_handler_t::replace).c_str()) == 1;
}

bool BrowserStore::setInt(const std::string& key, int value) {
    // Memory changes before the write, so false means the new value holds for this run but was not
    // stored.
    values_.setInt(key, value);
    return save();
}

bool BrowserStore::setString(const std::string& key, const std::string& value) {
    values_.setString(key, value);
    return save();
}

bool BrowserStore::remove(const std::string& key) {
    values_.remove(key);
    return save();
}

}  // namespace platform
