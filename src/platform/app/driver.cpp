/*
 * Lets an outside program play and inspect the game through lines of JSON, one answer line for
 * each request line. The run loop passes a line to handle, which parses it, finds the handler by
 * its "cmd" and calls it with the request and an empty answer to fill. A handler returns an empty
 * text for success or the reason for failure, and handle turns that into the final answer.
 * Commands that need game frames run them through step, which keeps the clock and the frame count
 * in line with the engine.
 */
#include "platform/app/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "platform/app/inspect.h"
#include "platform/app/pointer_actions.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// Deeper than any tree content may hold, so every tree fits.
constexpr std::int64_t kMaxTreeDepth = 1 << 20;

// The depth counts down to 0, where children are left out: 0 gives the name alone, 1 adds the
// direct children. A negative depth moves away from 0 and so gives the whole tree. A node cut off
// by the depth looks the same as one without children.
Json treeOf(const Object& o, std::int64_t depth) {
    Json node = Json::object();
    node["name"] = o.name();
    if (depth != 0 && o.childCount() > 0) {
        Json kids = Json::array();
        for (std::size_t i = 0; i < o.childCount(); ++i) kids.push_back(treeOf(*o.child(i), depth - 1));
        node["children"] = kids;
    }
    return node;
}

// Returns an empty text on success, like the other require functions. `out` is not touched on
// failure.
std::string requireString(const Json& r, const char* key, std::string& out) {
    if (!r.contains(key)) return std::string("missing \"") + key + "\"";
    if (!r[key].is_string()) return std::string("\"") + key + "\" must be a text";
    out = r[key].get<std::string>();
    return "";
}

// A whole number in [min, max]; integers written beyond 64 bits or as fractions are refused too.
std::string requireWhole(const Json& r, const char* key, std::int64_t min, std::int64_t max,
                         std::int64_t& out) {
    const std::string range = "\"" + std::string(key) + "\" must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max);
    if (!r.contains(key)) return std::string("missing \"") + key + "\"";
    const Json& v = r[key];
    // Tested before the signed case, which is also true for unsigned numbers. Comparing as
    // unsigned before the cast keeps 2^63 and above from turning negative and slipping under the
    // maximum. This needs a `max` of 0 or more.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return range;
        out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else {
        // A number written with a fraction or an exponent ends here, so 2.0 is refused although
        // its value is whole.
        return range;
    }
    // `out` already holds the number when the range is refused, so callers must use it only after
    // an empty answer.
    return out < min || out > max ? range : "";
}

std::string requireNumber(const Json& r, const char* key, double& out) {
    if (!r.contains(key)) return std::string("missing \"") + key + "\"";
    if (!r[key].is_number()) return std::string("\"") + key + "\" must be a number";
    out = r[key].get<double>();
    return "";
}

std::string notStored(const std::string& key) {
    return "\"" + key +
           "\" did not reach the settings store (it is kept and written when the store can take it)";
}

}  // namespace

Json describeObject(const Object& o) {
    Json v = Json::object();
    v["name"] = o.name();
    v["active"] = o.activeSelf();
    v["activeInHierarchy"] = o.activeInHierarchy();
    Json kids = Json::array();
    // Names only, one level down; the "tree" command is the one that goes deeper.
    for (std::size_t i = 0; i < o.childCount(); ++i) kids.push_back(o.child(i)->name());
    v["children"] = kids;
    v["position"] = vec(o.position());
    v["localPosition"] = vec(o.localPosition());
    v["localScale"] = vec(o.localScale());
    inspectComponents(o, v);
    return v;
}

Driver::Driver(Engine& engine, double frameTime, std::int64_t maxStepFrames)
    : engine_(engine), frameTime_(frameTime), maxStepFrames_(maxStepFrames) {
    addBuiltinCommands();
}

void Driver::step() {
    // Uses the time scale as it stands before the frame, so a change made during the frame counts
    // from the next one. The engine is given the unscaled frame time.
    gameTime_ += frameTime_ * engine_.world().time().timeScale;
    engine_.frame(static_cast<float>(frameTime_));
    ++framesRun_;
    if (afterFrame_) afterFrame_();
}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit tests come before the read, so the loop ends without waiting for another line. The
    // request that asked to quit still gets its answer, since that is written before the loop
    // comes round.
    while (!quit_ && !engine_.quitRequested() && std::getline(in, line)) {
        // Without indentation the answer stays on one line, as the protocol needs. Bytes that are
        // not valid UTF-8, in an object name for instance, are replaced; by default dump would
        // throw on them.
        out << handle(line).dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
        // The other side may wait for this answer before it sends more, so it must not stay in a
        // buffer.
        out.flush();
    }
    return 0;
}

Json Driver::handle(const std::string& line) {
    Json answer = Json::object();
    Json request;
    try {
        request = Json::parse(line);
    } catch (const Json::exception&) {
        // Not JSON at all, or a number that no double holds (1e400): either way, not a request.
        return Json{{"ok", false}, {"error", "not a JSON object"}};
    }
    if (!request.is_object()) return Json{{"ok", false}, {"error", "not a JSON object"}};
    if (!request.contains("cmd") || !request["cmd"].is_string())
        return Json{{"ok", false}, {"error", "missing \"cmd\""}};
    std::string cmd = request["cmd"].get<std::string>();
    auto it = commands_.find(cmd);
    if (it == commands_.end()) return Json{{"ok", false}, {"error", "unknown command \"" + cmd + "\""}};
    std::string error;
    try {
        // An exception thrown while a command runs becomes its error answer and the session goes
        // on. Frames that had already run are not undone.
        error = it->second(request, answer);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Fields the handler had filled in before it failed are dropped, so a failed answer holds only
    // "ok" and "error".
    if (!error.empty()) return Json{{"ok", false}, {"error", error}};
    Json result = Json{{"ok", true}};
    for (auto f = answer.begin(); f != answer.end(); ++f) result[f.key()] = f.value();
    return result;
}

std::string Driver::clickAt(float x, float y, Json& answer) {
    if (!engine_.world().system<UiSystem>()) return "this build has no interface to click";
    // The qualified name is needed because the member function of the same name hides the free
    // one. The click advances frames through step, so they count in the game time and the frame
    // total.
    const Object* hit = platform::clickAt(engine_, {x, y}, [this] { step(); });
    // Hitting nothing is a success with a null "hit", so a script has to look at the field and not
    // only at "ok".
    answer["hit"] = hit ? Json(hit->path()) : Json();
    return "";
}

void Driver::addBuiltinCommands() {
    addTimeCommands();
    addPointerCommands();
    addInspectionCommands();
    addStoreCommands();
    for (const char* later : {"ad", "screenshot"}) {
        // The handler outlives this loop, so it captures its own copy of the name.
        std::string name = later;
        commands_[name] = [name](const Json&, Json&) -> std::string {
            return "\"" + name + "\" is not available yet";
        };
    }
}

void Driver::addTimeCommands() {
    commands_["step"] = [this](const Json& r, Json& a) -> std::string {
        // Without arguments the command runs one frame.
        std::int64_t frames = 1;
        if (r.contains("frames") && r.contains("seconds")) return "give \"frames\" or \"seconds\", not both";
        if (r.contains("frames")) {
            if (auto e = requireWhole(r, "frames", 0, maxStepFrames_, frames); !e.empty()) return e;
        } else if (r.contains("seconds")) {
            double seconds;
            if (auto e = requireNumber(r, "seconds", seconds); !e.empty()) return e;
            // The same limit expressed in seconds: 1000 frames of 0.02 seconds allow up to 20.
            const double limit = static_cast<double>(maxStepFrames_) * frameTime_;
            // Compared before any conversion: a count past the limit does not fit the cast.
            if (!(seconds >= 0 && seconds <= limit)) {
                char why[128];
                std::snprintf(why, sizeof why, "\"seconds\" must be a number from 0 to %g (%lld frames)",
                              limit, static_cast<long long>(maxStepFrames_));
                return why;
            }
            // Rounds up, so at least the time asked for passes: 2.5 frames become 3. The small
            // subtraction absorbs division error, so 3.0000000004 stays 3 instead of becoming 4.
            // The minimum keeps rounding from going past the limit.
            frames = std::min<std::int64_t>(
                maxStepFrames_, static_cast<std::int64_t>(std::ceil(seconds / frameTime_ - 1e-6)));
        }
        for (std::int64_t i = 0; i < frames; ++i) step();
        // Both are totals for the whole session, not for this command. Asking for 0 frames
        // therefore reads the clock without moving it.
        a["time"] = gameTime_;
        a["frames"] = framesRun_;
        return "";
    };
    commands_["quit"] = [this](const Json&, Json&) -> std::string {
        // Only sets the flag; the run loop acts on it once this answer is out.
        quit_ = true;
        return "";
    };
}

void Driver::addPointerCommands() {
    // The handlers keep a reference to the world after this function returns, so the engine and
    // its world must outlive them.
    World& world = engine_.world();
    commands_["click"] = [this, &world](const Json& r, Json& a) -> std::string {
        std::string path;
        if (auto e = requireString(r, "path", path); !e.empty()) return e;
        const Object* o = world.find(path);
        if (!o) return "no object at \"" + path + "\"";
        auto at = clickPoint(world, *o);
        if (!at) return "\"" + path + "\" is not on the screen (no interface rectangle)";
        // Clicks the point on the screen, not the object directly, so whatever lies at that point
        // is what gets hit. Compare "hit" with the path to learn whether something else was there.
        return clickAt(at->x, at->y, a);
    };
    commands_["click_at"] = [this](const Json& r, Json& a) -> std::string {
        double x, y;
        if (auto e = requireNumber(r, "x", x); !e.empty()) return e;
        if (auto e = requireNumber(r, "y", y); !e.empty()) return e;
        return clickAt(static_cast<float>(x), static_cast<float>(y), a);
    };
    // A finger on the world: down for one frame where the rendering camera sees the object.
    commands_["tap"] = [this, &world](const Json& r, Json& a) -> std::string {
        std::string path;
        if (auto e = requireString(r, "path", path); !e.empty()) return e;
        const Object* o = world.find(path);
        if (!o) return "no object at \"" + path + "\"";
        // Without a point, `why` completes the sentence of the error message.
        TapPoint tap = tapPoint(world, *o);
        if (!tap.at) return "\"" + path + "\" is " + tap.why;
        touchAt(engine_, *tap.at, [this] { step(); });
        a["screen"] = Json::array({tap.at->x, tap.at->y});
        return "";
    };
    commands_["focus_lost"] = [this](const Json&, Json&) -> std::string {
        // The event only waits in the queue until a frame runs, so one frame follows before the
        // answer.
        engine_.input().queueFocusLost();
        step();
        return "";
    };
    commands_["key"] = [this](const Json& r, Json&) -> std::string {
        std::string name;
        if (auto e = requireString(r, "key", name); !e.empty()) return e;
        auto key = keyNamed(name);
        if (!key) {
            // The error lists every key name, built from the key table, so it stays right when
            // keys are added.
            std::string known;
            for (std::size_t k = 0; k < kKeyCount; ++k)
                known += std::string(k ? ", " : "") + keyName(static_cast<Key>(k));
            return "unknown key \"" + name + "\"; the keys are " + known;
        }
        Input& input = engine_.input();
        // Press and release go into separate frames, so the game sees the key held for one frame.
        // Each "key" command therefore moves the game on by two frames.
        input.queueKey(*key, true);
        step();
        input.queueKey(*key, false);
        step();
        return "";
    };
}

void Driver::addInspectionCommands() {
    World& world = engine_.world();
    commands_["get"] = [&world](const Json& r, Json& a) -> std::string {
        std::string path;
        if (auto e = requireString(r, "path", path); !e.empty()) return e;
        const Object* o = world.find(path);
        if (!o) return "no object at \"" + path + "\"";
        a["value"] = describeObject(*o);
        // Where an interface object stands in the window, for a test that presses it itself.
        if (UiSystem* ui = world.system<UiSystem>()) {
            // Brings the interface up to date before its rectangle is read, without running a
            // frame, so "get" does not move the game clock.
            ui->update(world);
            if (auto rect = ui->screenRect(*o))
                a["value"]["rect"] = Json::array({rect->x, rect->y, rect->width, rect->height});
        }
        return "";
    };
    commands_["exists"] = [&world](const Json& r, Json& a) -> std::string {
        std::string path;
        if (auto e = requireString(r, "path", path); !e.empty()) return e;
        // A missing object is a valid answer of false here, while "get" treats it as an error.
        a["value"] = world.find(path) != nullptr;
        return "";
    };
    commands_["tree"] = [&world](const Json& r, Json& a) -> std::string {
        // Only the default can be negative, since a depth in the request must be 0 or more.
        std::int64_t depth = -1;  // the whole tree
        if (r.contains("depth"))
            if (auto e = requireWhole(r, "depth", 0, kMaxTreeDepth, depth); !e.empty()) return e;
        if (r.contains("path")) {
            if (!r["path"].is_string()) return "\"path\" must be a text";
            const Object* o = world.find(r["path"].get<std::string>());
            if (!o) return "no object at \"" + r["path"].get<std::string>() + "\"";
            // With a path the value is a single node; without one it is a list of scenes, each
            // with its root objects.
            a["value"] = treeOf(*o, depth);
            return "";
        }
        Json scenes = Json::array();
        for (std::size_t i = 0; i < world.sceneCount(); ++i) {
            Scene* s = world.scene(i);
            Json roots = Json::array();
            for (std::size_t k = 0; k < s->rootCount(); ++k) roots.push_back(treeOf(*s->root(k), depth));
            scenes.push_back(Json{{"scene", s->name()}, {"objects", roots}});
        }
        a["value"] = scenes;
        return "";
    };
    commands_["scenes"] = [&world](const Json&, Json& a) -> std::string {
        Json names = Json::array();
        for (std::size_t i = 0; i < world.sceneCount(); ++i) names.push_back(world.scene(i)->name());
        a["value"] = names;
        return "";
    };
    commands_["state"] = [this, &world](const Json&, Json& a) -> std::string {
        Json v = Json::object();
        // Sections are computed afresh for each request. The time scale is written after them, so
        // it replaces a section of the same name.
        for (const auto& [name, section] : sections_) v[name] = section();
        v["timeScale"] = world.time().timeScale;
        inspectAudioListener(world, v);
        a["value"] = v;
        return "";
    };
}

void Driver::addStoreCommands() {
    commands_["prefs"] = [](const Json&, Json& a) -> std::string {
        Json v = Json::object();
        for (const auto& e : settingsStore().entries()) {
            // Numbers stay JSON numbers and texts stay texts, so a script can tell 5 from "5".
            if (const auto* i = std::get_if<std::int64_t>(&e.value))
                v[e.key] = *i;
            else
                v[e.key] = std::get<std::string>(e.value);
        }
        a["value"] = v;
        return "";
    };
    commands_["set_pref"] = [](const Json& r, Json& a) -> std::string {
        std::string key;
        if (auto e = requireString(r, "key", key); !e.empty()) return e;
        if (key.empty()) return "\"key\" must not be empty";
        bool hasInt = r.contains("int"), hasString = r.contains("string");
        // Equal flags mean that both were given or neither was; either way the value is unclear.
        if (hasInt == hasString) return "give the value as \"int\" or as \"string\"";
        if (hasInt) {
            std::int64_t v;
            // The store takes an int, so the range is held to 32 bits and the cast below loses
            // nothing.
            if (auto e = requireWhole(r, "int", INT32_MIN, INT32_MAX, v); !e.empty()) return e;
            // A value that did not reach the store gives an error, so "ok" means that the store
            // took it.
            if (!settingsStore().setInt(key, static_cast<int>(v))) return notStored(key);
        } else {
            // Checked here because the conversion below would throw on another type, with a
            // message less clear than this one.
            if (!r["string"].is_string()) return "\"string\" must be a text";
            if (!settingsStore().setString(key, r["string"].get<std::string>())) return notStored(key);
        }
        (void)a;
        return "";
    };
}

}  // namespace platform
