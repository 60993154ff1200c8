/*
 * Keeps settings in a map from key to a value that is either an integer or a string. A write
 * replaces whatever the key held, its type included, and a read gives the default unless the key
 * holds the type asked for. The list that entries returns is what the constructor takes, and
 * copyOf joins the two to duplicate another store.
 */
#include "platform/store/memory_store.h"

#include <cstdint>

namespace platform {

int MemoryStore::getInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    // As in the file store: a number outside int, put there by another program, is not one.
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int>(*v) : defaultValue;
}

std::string MemoryStore::getString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool MemoryStore::setInt(const std::string& key, int value) {
    values_[key] = std::int64_t{value};
    return true;
}

bool MemoryStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

// Removing a key that is not there also returns true.
bool MemoryStore::remove(const std::string& key) {
    values_.erase(key);
    return true;
}

// When a key comes twice, the later entry wins.
MemoryStore::MemoryStore(std::vector<Entry> entries) {
    for (Entry& e : entries) values_[std::move(e.key)] = std::move(e.value);
}

std::unique_ptr<MemoryStore> MemoryStore::copyOf(SettingsStore& from) {
    return std::make_unique<MemoryStore>(from.entries());
}

// The map's order gives the sorting by key that the interface promises.
std::vector<SettingsStore::Entry> MemoryStore::entries() {
    std::vector<Entry> out;
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
}

}  // namespace platform
