// The settings store of the browser build: the entries as one JSON object in the page's
// localStorage, written whole on every change (localStorage writes are synchronous, so a change
// is kept when the call returns, and survives a reload). A stored text that cannot be read is
// kept aside under another key, said once on the console, and the game starts fresh.
#pragma once

#include <iosfwd>
#include <memory>

#include "platform/store/memory_store.h"

namespace platform {

class BrowserStore : public SettingsStore {
public:
    static std::unique_ptr<BrowserStore> open(std::ostream& log);

    int getInt(const std::string& key, int defaultValue) override {
        return values_.getInt(key, defaultValue);
    }
    std::string getString(const std::string& key, const std::string& defaultValue) override {
        return values_.getString(key, defaultValue);
    }
    bool setInt(const std::string& key, int value) override;
    bool setString(const std::string& key, const std::string& value) override;
    bool has(const std::string& key) override { return values_.has(key); }
    bool remove(const std::string& key) override;
    std::vector<Entry> entries() override { return values_.entries(); }

private:
    explicit BrowserStore(std::vector<Entry> entries) : values_(std::move(entries)) {}
    // Writes every entry to the page's storage; false when the browser refused (storage full, off).
    bool save();

    MemoryStore values_;
};

}  // namespace platform
