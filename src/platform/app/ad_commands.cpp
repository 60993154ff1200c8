/*
 * Lets a driver script decide how a pending ad load ends. The command checks the client and both
 * words before it touches the client, so a refused request changes nothing. Errors travel as text,
 * and an empty text means success.
 */
#include "platform/app/ad_commands.h"

#include "platform/ads/scripted_ad_client.h"

namespace platform {

namespace {

// Reads a text argument that must be one of two words; returns the error, or "" with `second` set.
std::string pick(const Json& r, const char* key, const char* first, const char* other, bool& second) {
    std::string expected = std::string("\"") + key + "\" must be \"" + first + "\" or \"" + other + "\"";
    if (!r.contains(key))
        return std::string("missing \"") + key + "\" (\"" + first + "\" or \"" + other + "\")";
    if (!r[key].is_string()) return expected;
    const std::string& v = r[key].get_ref<const std::string&>();
    // `second` is written only after this check, so a refused word leaves the caller's flag alone.
    if (v != first && v != other) return expected + ", not \"" + v + "\"";
    second = v == other;
    return "";
}

}  // namespace

void addAdCommands(Driver& driver, AdClient& client) {
    driver.addCommand("ad", [&client](const Json& r, Json&) -> std::string {
        // Tested at each call rather than at registration, so the command exists with any client
        // and can name the one in use.
        auto* scripted = dynamic_cast<ScriptedAdClient*>(&client);
        if (!scripted)
            return std::string("the ad command needs --ads scripted (this run uses --ads ") + client.kind() +
                   ")";
        bool fullscreen = false, failed = false;
        if (auto e = pick(r, "unit", "banner", "fullscreen", fullscreen); !e.empty()) return e;
        if (auto e = pick(r, "event", "loaded", "failed", failed); !e.empty()) return e;
        int ended = scripted->complete(fullscreen ? AdFormat::Fullscreen : AdFormat::Banner,
                                       failed ? AdLoadResult::Failed : AdLoadResult::Loaded);
        // An event that reached no load is an error, so a script cannot mistake a request sent too
        // early for a finished load.
        if (ended == 0) return fullscreen ? "no pending fullscreen load" : "no pending banner load";
        return "";
    });
}

}  // namespace platform
