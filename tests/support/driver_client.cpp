/*
 * Starts the game binary as a child process with pipes on its standard streams, either to run it
 * to its end or to talk to it line by line. A request leaves as one line of JSON and exchange
 * waits for one line back, keeping surplus bytes for the next call. Requests are therefore
 * answered strictly in turn, one outstanding at a time. The child's error output is collected
 * apart and read on demand, so a failure message can quote it.
 */
#include "support/driver_client.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>

extern char** environ;

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        fs::temp_directory_path() / ("ironpaw-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {

// The parent's ends of the child's three pipes; -1 marks what was not opened or started.
struct Child {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

Child spawn(const std::vector<std::string>& args, bool display = false) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // The child drops the original descriptors after the copies are made. If it kept the write end
    // of its own input pipe, it would never see that input end.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    // With a display: on a virtual one of its own (Mesa's software renderer).
    std::vector<std::string> full;
    // The wrapper becomes the program started, and the game binary its argument.
    if (display) full = {IRONPAW_WITH_DISPLAY};
    full.push_back(IRONPAW_BINARY);
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of full, which must not change until the spawn is
    // done.
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The system's GL driver keeps some of its allocations for the life of the process; under the
    // address sanitizer those are not ours to report, so a windowed game runs without leak checks.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!display || std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    if (display) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, full[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the child's ends here, reading its output would never report the end of the
    // stream.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    c.in = inPipe[1];
    c.out = outPipe[0];
    c.err = errPipe[0];
    // drain reads until nothing is left, which on a blocking descriptor would hang while the child
    // lives. The output end stays blocking here, since exchange polls before it reads.
    fcntl(c.err, F_SETFL, O_NONBLOCK);
    // Writing to a child that has ended then returns an error instead of killing the test program.
    signal(SIGPIPE, SIG_IGN);
    return c;
}

void drain(int fd, std::string& into) {
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<std::size_t>(n));
}

}  // namespace

RunResult runBinary(const std::vector<std::string>& args, const std::string& input, int timeoutSeconds,
                    bool display) {
    Child c = spawn(args, display);
    RunResult r;
    if (c.pid < 0) return r;
    if (!input.empty()) (void)!write(c.in, input.data(), input.size());
    close(c.in);
    fcntl(c.out, F_SETFL, O_NONBLOCK);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // Both pipes are emptied on every round, because a child that fills one of them blocks in its
    // write and never exits. The 50 ms poll limit lets the exit and the deadline be checked even
    // when the child is silent.
    while (true) {
        pollfd fds[2] = {{c.out, POLLIN, 0}, {c.err, POLLIN, 0}};
        poll(fds, 2, 50);
        drain(c.out, r.out);
        drain(c.err, r.err);
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &status, 0);
            r.err += "\n(test harness: killed after timeout)";
            break;
        }
    }
    // Picks up what was written between the last round's drain and the exit.
    drain(c.out, r.out);
    drain(c.err, r.err);
    close(c.out);
    close(c.err);
    // An exit code of 3 gives 3; an end by a signal, such as the kill above, gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

DriverClient::DriverClient(const std::vector<std::string>& args, bool display) {
    std::vector<std::string> full{"--drive"};
    if (!display) full.push_back("--headless");
    full.insert(full.end(), args.begin(), args.end());
    Child c = spawn(full, display);
    pid_ = c.pid;
    toChild_ = c.in;
    fromChild_ = c.out;
    errFromChild_ = c.err;
}

namespace {

// Success also reaps the child, so its pid must not be waited for or signalled afterwards. After
// false it is still ours to kill.
bool exitsWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(pid, nullptr, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        usleep(10000);
    }
    return true;
}

}  // namespace

DriverClient::~DriverClient() {
    // The driver ends where its input does: a game on a display of its own then lets the script
    // that started the display stop it, which a kill would leave running.
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
    if (pid_ > 0 && !exitsWithin(pid_, std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {fromChild_, errFromChild_})
        if (fd >= 0) close(fd);
}

// Returns nothing only when the game is gone; a malformed answer or a timeout fails the test here
// and yields an answer with ok false.
std::optional<Json> DriverClient::exchange(const std::string& line, std::string& why) {
    std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        why = "the game is not reading its input";
        return std::nullopt;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
        // Looks in the buffer before reading, as one read may bring more than a line: after a full
        // line and the start of another, the first is returned and the rest stays for the next
        // call.
        auto nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            try {
                return Json::parse(answer);
            } catch (const std::exception&) {
                ADD_FAILURE() << "answer is not JSON: " << answer;
                return Json{{"ok", false}, {"error", "bad answer"}};
            }
        }
        pollfd fd{fromChild_, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            char buf[65536];
            ssize_t n = read(fromChild_, buf, sizeof buf);
            if (n <= 0) {
                why = "the game ended while answering";
                return std::nullopt;
            }
            buffered_.append(buf, static_cast<std::size_t>(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no answer to " << line;
            return Json{{"ok", false}, {"error", "timeout"}};
        }
    }
}

Json DriverClient::sendLine(const std::string& line) {
    std::string why;
    if (std::optional<Json> answer = exchange(line, why)) return *answer;
    ADD_FAILURE() << why << " " << line << "; stderr: " << stderrText();
    return Json{{"ok", false}, {"error", why}};
}

std::optional<Json> DriverClient::sendUnlessGone(const Json& request) {
    std::string why;
    return exchange(request.dump(), why);
}

Json DriverClient::send(const Json& request) {
    return sendLine(request.dump());
}

Json DriverClient::ok(const Json& request) {
    Json a = send(request);
    EXPECT_EQ(a.value("ok", false), true) << request.dump() << " -> " << a.dump();
    return a;
}

int DriverClient::quit() {
    ok({{"cmd", "quit"}});
    int status = 0;
    waitpid(pid_, &status, 0);
    // Keeps the destructor from waiting for, or killing, a pid that is already reaped and may be
    // reused.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text accumulates over calls, and the returned reference sees later additions.
const std::string& DriverClient::stderrText() {
    drain(errFromChild_, err_);
    return err_;
}

}  // namespace testing_support
