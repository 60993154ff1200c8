// The settings-store contract, checked against every implementation the desktop build has.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

// Runs one set of tests against each kind of settings store, so that callers can swap one for
// another. Each kind supplies a function that builds a store for a folder, and the fixture calls
// it with a fresh temporary folder, so every test begins with an empty store. The tests use only
// the SettingsStore interface: defaults, exact read-back, type changes, removal and listing.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> make;
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declared before the store because members are built in order and destroyed in reverse: the
    // folder exists when the store opens and outlasts it.
    test::TempDir dir;
    std::unique_ptr<SettingsStore> store = GetParam().make(dir.path());
};

TEST_P(SettingsStoreContract, AbsentKeysReadAsTheirDefaults) {
    EXPECT_EQ(store->getInt("Level", 1), 1);
    EXPECT_EQ(store->getString("EStuffweapon", ""), "");
    // A second default for the same key shows that the first read did not store its own.
    EXPECT_EQ(store->getString("EStuffweapon", "empty"), "empty");
    EXPECT_FALSE(store->has("Level"));
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(SettingsStoreContract, ValuesReadBackAsWritten) {
    store->setInt("Coins", 100);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so it cannot simply
    // be negated.
    store->setInt("Min", -2147483647 - 1);
    store->setInt("Max", 2147483647);
    store->setString("EStuffweapon", "Axe");
    store->setString("Empty", "");
    // The explicit length carries the string past its zero byte; built from the bare literal it
    // would end after "a".
    store->setString("Bytes", std::string("a\0b\xd0\x9c", 4));
    EXPECT_EQ(store->getInt("Coins", 0), 100);
    EXPECT_EQ(store->getInt("Min", 0), -2147483647 - 1);
    EXPECT_EQ(store->getInt("Max", 0), 2147483647);
    EXPECT_EQ(store->getString("EStuffweapon", ""), "Axe");
    // A stored empty string counts as a value, so the default "x" must not come back.
    EXPECT_EQ(store->getString("Empty", "x"), "");
    EXPECT_EQ(store->getString("Bytes", ""), std::string("a\0b\xd0\x9c", 4));
    EXPECT_TRUE(store->has("Empty"));
}

TEST_P(SettingsStoreContract, ReadingTheOtherTypeYieldsTheDefault) {
    store->setInt("Coins", 100);
    store->setString("EStuffweapon", "Axe");
    // A number is not turned into text: the answer is "none", not "100".
    EXPECT_EQ(store->getString("Coins", "none"), "none");
    EXPECT_EQ(store->getInt("EStuffweapon", -1), -1);
}

TEST_P(SettingsStoreContract, AWriteReplacesTheValueAndItsType) {
    store->setInt("Key", 5);
    store->setString("Key", "five");
    EXPECT_EQ(store->getInt("Key", -1), -1);
    EXPECT_EQ(store->getString("Key", ""), "five");
    store->setInt("Key", 6);
    EXPECT_EQ(store->getInt("Key", -1), 6);
    EXPECT_EQ(store->getString("Key", "none"), "none");
    // Three writes under one key, int, string, then int, must leave one entry, not one for each
    // type.
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_P(SettingsStoreContract, RemoveForgetsTheKey) {
    store->setInt("Coins", 100);
    store->remove("Coins");
    // Removing a key that was never written must do no harm.
    store->remove("NeverThere");
    EXPECT_FALSE(store->has("Coins"));
    EXPECT_EQ(store->getInt("Coins", 7), 7);
}

TEST_P(SettingsStoreContract, EntriesListEveryKeySortedWithItsType) {
    // Written out of order on purpose for the check: a store that lists keys as they were added
    // would put EStuffweapon first. Level comes before Level1Stars because a prefix sorts first.
    store->setString("EStuffweapon", "Axe");
    store->setInt("Level", 3);
    store->setInt("Coins", 100);
    store->setInt("Level1Stars", 2);
    std::vector<SettingsStore::Entry> entries = store->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Coins");
    // The explicit std::int64_t makes the comparison cover the entry's type as well as its number.
    EXPECT_EQ(entries[0].value, SettingsStore::Value(std::int64_t{100}));
    EXPECT_EQ(entries[1].key, "EStuffweapon");
    EXPECT_EQ(entries[1].value, SettingsStore::Value(std::string("Axe")));
    EXPECT_EQ(entries[2].key, "Level");
    EXPECT_EQ(entries[3].key, "Level1Stars");
}

// The memory store ignores the folder it is given; a new implementation joins the contract by
// adding its StoreKind here.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const auto&) { return std::make_unique<MemoryStore>(); }},
                      StoreKind{"Sqlite",
                                [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                                    return SqliteStore::open(dir);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
