// The automation driver's line handler on the real game, headless: every line gets exactly one
// answer, a JSON object with "ok" true or false, whatever the line holds.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "game_hooks.h"
#include "headless_game.h"
#include "platform/app/driver.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings_store.h"

namespace {

// Lines per input, and frames per step: enough to reach every command, short enough to stay fast.
constexpr int kMaxLines = 16;
constexpr std::int64_t kMaxStepFrames = 30;

struct Driven {
    platform::MemoryStore store;
    HeadlessGame* game = nullptr;
    platform::Driver* driver = nullptr;
    Driven() {
        platform::setSettingsStore(&store);
        game = new HeadlessGame();  // kept for the process: the game runs on from input to input
        game->waitForHub();
        driver = new platform::Driver(game->engine(), 1.0 / 60, kMaxStepFrames);
        gameHooks().addDriverState(*driver);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Driven driven;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int n = 0; n < kMaxLines && std::getline(in, line); ++n) {
        platform::Json answer = driven.driver->handle(line);
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) {
            std::cerr << "an answer without \"ok\": " << answer.dump() << "\n";
            std::abort();
        }
        if (answer["ok"] == false && (!answer.contains("error") || !answer["error"].is_string())) {
            std::cerr << "a false answer without \"error\": " << answer.dump() << "\n";
            std::abort();
        }
        // The driver writes the answer this way; it must not throw on any text it carries.
        (void)answer.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
    }
    return 0;
}
