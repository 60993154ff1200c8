/*
 * Keeps one driver for the page and passes it command lines through a C function that the page can
 * call.
 */
#include "platform/app/page_driver.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/app/ad_commands.h"
#include "platform/app/driver.h"

namespace platform {

namespace {
std::unique_ptr<Driver> pageDriver;
// Owns the text behind the returned pointer, which stays valid until the next call.
std::string lastAnswer;
}  // namespace

void offerDriverToPage(Engine& engine, const GameHooks& hooks) {
    pageDriver = std::make_unique<Driver>(engine, 1.0 / 60);
    if (AdClient* ads = engine.ads()) addAdCommands(*pageDriver, *ads);
    if (hooks.addDriverState) hooks.addDriverState(*pageDriver);
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE const char* ironpaw_drive(const char* line) {
    using platform::Json;
    if (!platform::pageDriver) return "{\"ok\":false,\"error\":\"the game has not started yet\"}";
    // Invalid UTF-8 is replaced, as dump() would otherwise throw.
    platform::lastAnswer =
        platform::pageDriver->handle(line ? line : "").dump(-1, ' ', false, Json::error_handler_t::replace);
    return platform::lastAnswer.c_str();
}
