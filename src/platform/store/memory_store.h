// A settings store that lives in memory only (unit tests, benches).
#pragma once

#include <map>
#include <memory>

#include "platform/store/settings_store.h"

namespace platform {

class MemoryStore : public SettingsStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(std::vector<Entry> entries);

    int getInt(const std::string& key, int defaultValue) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    bool setInt(const std::string& key, int value) override;
    bool setString(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) override { return values_.count(key) != 0; }
    bool remove(const std::string& key) override;
    std::vector<Entry> entries() override;

    // A store in memory holding every entry of `from` (the frame bench's copy of the save, or
    // what could be read of a store that cannot be written).
    static std::unique_ptr<MemoryStore> copyOf(SettingsStore& from);

private:
    std::map<std::string, Value> values_;
};

}  // namespace platform
