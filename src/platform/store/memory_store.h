// A settings store that lives in memory only (unit tests, benches).
#pragma once

#include <map>

#include "platform/store/settings_store.h"

namespace platform {

class MemoryStore : public SettingsStore {
public:
    int getInt(const std::string& key, int defaultValue) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    void setInt(const std::string& key, int value) override { values_[key] = std::int64_t{value}; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool has(const std::string& key) override { return values_.count(key) != 0; }
    void remove(const std::string& key) override { values_.erase(key); }
    std::vector<Entry> entries() override;

private:
    std::map<std::string, Value> values_;
};

}  // namespace platform
