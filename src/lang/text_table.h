// TextTable: English texts (exact, case-sensitive keys) mapped to their translations.
//
// Entries keep the order they were built in; a lookup goes through an index by key. The table is
// a value built once and never changed afterwards. With a key given twice, the first entry wins.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TextTable {
public:
    struct Entry {
        std::string key;
        std::string text;
    };

    TextTable() = default;
    TextTable(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

    // The translation of `key`, or nullptr when the table has no such key.
    const std::string* find(std::string_view key) const;
    // Entries in build order.
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    // Key → position in entries_.
    std::map<std::string, std::size_t, std::less<>> index_;
};
