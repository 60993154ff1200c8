// A write is on disk when it returns: a child process writes, tells the parent, and is killed
// with SIGKILL before it can close anything; the parent then finds every value in the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "platform/store/sqlite_store.h"
#include "platform/store/temp_dir.h"

namespace platform {
namespace {

// Runs in the child: never returns. The store is opened here, after fork, as SQLite requires.
[[noreturn]] void writeThenWait(const std::filesystem::path& dataDir, int signalFd) {
    auto store = SqliteStore::open(dataDir);
    store->setInt("Coins", 1234);
    store->setString("EStuffweapon", "Axe");
    store->setInt("Exp", 1);
    store->setInt("Exp", 2);
    store->remove("Exp");
    char done = store->hadError() ? 'e' : 'w';
    if (write(signalFd, &done, 1) != 1) _exit(2);
    for (;;) pause();
}

TEST(SqliteStoreDurability, ValuesWrittenBeforeASigkillAreThereOnReopening) {
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeThenWait(dir.path(), fds[1]);
    }
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(done, 'w') << "the child's writes failed";

    std::ostringstream log;
    auto store = SqliteStore::open(dir.path(), log);
    EXPECT_EQ(store->getInt("Coins", 0), 1234);
    EXPECT_EQ(store->getString("EStuffweapon", ""), "Axe");
    EXPECT_FALSE(store->has("Exp"));
    EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace platform
