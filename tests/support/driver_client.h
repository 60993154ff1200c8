// Plays the real game binary through its automation driver, for end-to-end tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using Json = nlohmann::ordered_json;

// A fresh, empty folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The result of running the binary to its end.
struct RunResult {
    int status = -1;
    std::string out, err;
};
// With `display`, the binary runs in a window on a virtual display (xvfb-run, installed by
// scripts/deps.sh; rendering tests fail without it, never skip).
RunResult runBinary(const std::vector<std::string>& args, const std::string& input = "",
                    int timeoutSeconds = 60, bool display = false);

class DriverClient {
public:
    // Starts `ironpaw --drive --headless` with the extra arguments; with `display`, in a window
    // on a virtual display instead, so that frames are drawn and can be captured.
    explicit DriverClient(const std::vector<std::string>& args, bool display = false);
    ~DriverClient();
    DriverClient(const DriverClient&) = delete;
    DriverClient& operator=(const DriverClient&) = delete;

    // Sends one request and returns its answer; fails the test on a timeout or a dead process.
    Json send(const Json& request);
    Json sendLine(const std::string& line);
    // As send, for a game that may be killed meanwhile: nothing, and no test failure, when the
    // game is gone before it answers.
    std::optional<Json> sendUnlessGone(const Json& request);
    pid_t pid() const { return pid_; }
    // Sends, and expects "ok": true; returns the answer.
    Json ok(const Json& request);
    Json state() { return ok({{"cmd", "state"}})["value"]; }
    Json get(const std::string& path) { return ok({{"cmd", "get"}, {"path", path}})["value"]; }
    void step(double seconds) { ok({{"cmd", "step"}, {"seconds", seconds}}); }
    // Sends quit and waits for the exit status.
    int quit();
    const std::string& stderrText();

private:
    // Sends one line and reads its answer; nothing when the game ended first (`why` says how).
    std::optional<Json> exchange(const std::string& line, std::string& why);
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1, errFromChild_ = -1;
    std::string buffered_, err_;
};

}  // namespace testing_support

namespace testing_support {

// A decoded PNG (RGBA8).
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};
Picture readPng(const std::filesystem::path& file);

}  // namespace testing_support
