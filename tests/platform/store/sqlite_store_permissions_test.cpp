// A store the game may read but not write: a read-only file, or a data folder in which SQLite
// cannot make its side files. The player's progress is still shown, one line says what is wrong
// and that changes will not be kept. Root ignores permission bits, so under root the store is
// opened by a child process that has become the user "nobody".
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "platform/store/sqlite_store.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Opened {
    int coins = -1;
    std::string log;
};

// Who opens the store: this process, or "nobody" when this process is root.
struct Opener {
    bool asNobody = geteuid() == 0;
    uid_t uid = getuid();
    gid_t gid = getgid();

    Opener() {
        if (!asNobody) return;
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) throw std::runtime_error("no user \"nobody\" to open the store as");
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }

    // The folder and file become the opener's, so their permission bits say what it may do.
    void own(const fs::path& path) const {
        if (asNobody && chown(path.c_str(), uid, gid) != 0) throw std::runtime_error("chown failed");
    }

    Opened open(const fs::path& dataDir) const {
        if (!asNobody) return openHere(dataDir);
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            if (setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
            Opened o = openHere(dataDir);
            std::string message = std::to_string(o.coins) + "\n" + o.log;
            _exit(write(fds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size()) ? 0
                                                                                                        : 2);
        }
        close(fds[1]);
        std::string message;
        char buffer[512];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the opening child failed: " << status;
        Opened o;
        std::size_t newline = message.find('\n');
        if (newline == std::string::npos) return o;
        o.coins = std::stoi(message.substr(0, newline));
        o.log = message.substr(newline + 1);
        return o;
    }

    static Opened openHere(const fs::path& dataDir) {
        std::ostringstream log;
        std::unique_ptr<SettingsStore> store = openSettingsStore(dataDir, log);
        Opened o{store->getInt("Coins", 0), ""};
        store->setInt("Coins", 5);  // kept for the run, in memory
        o.coins = o.coins * 1000 + store->getInt("Coins", 0);
        o.log = log.str();
        return o;
    }
};

struct PermissionCase {
    const char* name;
    mode_t fileMode, folderMode;
    bool walLeftBehind;  // the last run was killed, so the newest writes are in the -wal
    const char* said;    // what the line must name
};

class SqliteStoreNotWritable : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(SqliteStoreNotWritable, ShowsTheProgressAndSaysWhatIsWrong) {
    const PermissionCase& c = GetParam();
    Opener opener;
    test::TempDir root;
    fs::permissions(root.path(), fs::perms(0755));
    fs::path dataDir = root / "data";
    fs::path file = dataDir / "settings.db";
    {
        std::ostringstream log;
        auto store = SqliteStore::open(dataDir, log);
        store->setInt("Coins", 1234);
        if (c.walLeftBehind) {
            // Copy the file with its side files while they are open, as a kill would leave them.
            for (const char* suffix : {"", "-wal", "-shm"})
                fs::copy_file(file.string() + suffix, root / (std::string("copy") + suffix));
        }
    }
    if (c.walLeftBehind) {
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(root / (std::string("copy") + suffix), file.string() + suffix,
                          fs::copy_options::overwrite_existing);
    }
    for (const auto& item : fs::directory_iterator(dataDir)) opener.own(item.path());
    opener.own(dataDir);
    fs::permissions(file, fs::perms(c.fileMode));
    fs::permissions(dataDir, fs::perms(c.folderMode));

    Opened opened = opener.open(dataDir);
    fs::permissions(dataDir, fs::perms(0755));  // so the folder can be removed

    EXPECT_EQ(opened.coins, 1234 * 1000 + 5) << opened.log;
    EXPECT_EQ(std::count(opened.log.begin(), opened.log.end(), '\n'), 1) << opened.log;
    EXPECT_NE(opened.log.find(c.said), std::string::npos) << opened.log;
    EXPECT_NE(opened.log.find("the progress in it is read, but changes will not be kept this run"),
              std::string::npos)
        << opened.log;
    EXPECT_EQ(opened.log.find("cannot read"), std::string::npos) << opened.log;
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreNotWritable,
    ::testing::Values(PermissionCase{"ReadOnlyFile", 0444, 0755, false, "settings.db is read-only"},
                      PermissionCase{"UnwritableFolder", 0644, 0555, false, "data cannot be written"},
                      PermissionCase{"BothWithTheNewestWritesInTheLog", 0444, 0555, true,
                                     "settings.db is read-only and the data folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
