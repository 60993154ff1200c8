/*
 * Copies the pairs into owned strings and answers lookups through an index of positions, so the
 * views passed in need not outlive construction.
 */
#include "lang/text_table.h"

TextTable::TextTable(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    entries_.reserve(entries.size());
    for (const auto& [key, text] : entries) {
        entries_.push_back({std::string(key), std::string(text)});
        // emplace ignores a repeated key, though its entry still counts in size().
        index_.emplace(std::string(key), entries_.size() - 1);
    }
}

const std::string* TextTable::find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].text;
}
