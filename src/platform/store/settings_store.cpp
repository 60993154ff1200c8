/*
 * Holds a plain pointer to the running store, which it does not own; settingsStore aborts while
 * none is set, settingsStoreIfSet returns null.
 */
#include "platform/store/settings_store.h"

#include <cstdlib>
#include <iostream>

namespace platform {

namespace {
SettingsStore* current = nullptr;
}

SettingsStore& settingsStore() {
    if (!current) {
        std::cerr << "ironpaw: internal error: no settings store is open\n";
        std::abort();
    }
    return *current;
}

SettingsStore* settingsStoreIfSet() {
    return current;
}

void setSettingsStore(SettingsStore* store) {
    current = store;
}

}  // namespace platform
