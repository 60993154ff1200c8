// A fixture for the progress rules: a fresh in-memory settings store and Game's class-level
// state back at its initial values, as at the start of a run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "catalogue/bear_stuff.h"
#include "platform/store/memory_store.h"
#include "progress/game.h"

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::coins = Game::damageMin = Game::damageMax = Game::health = Game::shield = Game::mana = 0;
        Game::exp = Game::level = Game::skillsPoints = 0;
        Game::stuffs.clear();
        Game::itemsCount.clear();
        Game::levelPlaying = false;
        platform::setSettingsStore(&store);
    }
    void TearDown() override { platform::setSettingsStore(nullptr); }

    // The catalogue piece of that name in the group of `type`.
    static BearStuff piece(const std::string& type, const std::string& name) {
        return BearStuff::getStuff(BearStuff::getList(type), name);
    }
    // Puts a catalogue piece into a slot without touching the store.
    static void wear(const std::string& type, const std::string& name) {
        Game::stuffs[type] = piece(type, name);
    }

    platform::MemoryStore store;
};
