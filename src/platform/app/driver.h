// The automation driver: the game advanced only by commands, one JSON object per line.
//
// Every line read is answered with exactly one JSON object on one line, flushed, with "ok" true or
// false; a false answer carries "error" with the reason and the game goes on. Time moves only by
// `step` (and the two frames of a click, a tap or a key), at a fixed frame time, so runs repeat
// exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/app/engine.h"
#include "platform/content/fields.h"

namespace platform {

class Driver {
public:
    using Section = std::function<Json()>;
    // A command's handler: fills `answer` (without "ok") or returns an error message.
    using Command = std::function<std::string(const Json& request, Json& answer)>;

    // The most frames one "step" may run: ten hours of play at 60 frames a second, so a mistyped
    // count answers an error instead of running for days.
    static constexpr std::int64_t kMaxStepFrames = 10 * 3600 * 60;

    Driver(Engine& engine, double frameTime, std::int64_t maxStepFrames = kMaxStepFrames);

    // Adds a section to the answer of {"cmd":"state"} (game, player, loader, ad, lang, ...).
    void addStateSection(const std::string& name, Section section) { sections_[name] = std::move(section); }
    // Adds or replaces a command (the window adds "screenshot", the game "ad").
    void addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

    // Reads commands until "quit" or the end of input; returns the exit status.
    int run(std::istream& in, std::ostream& out);
    // Answers one request line (exposed for tests).
    Json handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    // Runs one frame of the driver's frame time (the window renders after each).
    void step();
    void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }

private:
    void addBuiltinCommands();
    void addTimeCommands();
    void addPointerCommands();
    void addInspectionCommands();
    void addStoreCommands();
    std::string clickAt(float x, float y, Json& answer);

    Engine& engine_;
    double frameTime_;
    std::int64_t maxStepFrames_;
    long framesRun_ = 0;
    double gameTime_ = 0;  // scaled seconds, summed in double so it reads as written
    bool quit_ = false;
    std::map<std::string, Section> sections_;
    std::map<std::string, Command> commands_;
    std::function<void()> afterFrame_;
};

// The "get" view of one object: name, active, children, transform and its components' values.
Json describeObject(const Object& object);

}  // namespace platform
