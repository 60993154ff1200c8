#include "platform/store/memory_store.h"

namespace platform {

int MemoryStore::getInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v ? static_cast<int>(*v) : defaultValue;
}

std::string MemoryStore::getString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::vector<SettingsStore::Entry> MemoryStore::entries() {
    std::vector<Entry> out;
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
}

}  // namespace platform
