// The settings store: integers and strings by key, each read with a default.
//
// A key holds one type at a time; reading it as the other type yields the default. Every write
// is durable when it returns true. A write that returns false did not reach the disk: a store
// that can keeps it, reads it back as written and writes it when it can (retryUnwritten, and at
// the latest when it closes). The game reaches the running store through settingsStore().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<std::int64_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool setString(const std::string& key, const std::string& value) = 0;
    virtual bool has(const std::string& key) = 0;
    virtual bool remove(const std::string& key) = 0;
    // Tries again to write what could not be written; cheap when nothing waits. Called every frame.
    virtual void retryUnwritten() {}
    // Every stored key with its value, sorted by key.
    virtual std::vector<Entry> entries() = 0;
};

// The store the running game reads and writes (set by the app or a test fixture).
SettingsStore& settingsStore();
// The running store, or nullptr when none is set (engines built by tests without one).
SettingsStore* settingsStoreIfSet();
void setSettingsStore(SettingsStore* store);

}  // namespace platform
