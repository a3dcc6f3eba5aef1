/*
 * Checks that a file lock has one holder at a time, within a process and between processes, and
 * that it ends with its holder. A forked child takes the lock, reports through a pipe and is then
 * killed while holding it. The refusal messages must name the holder's process id and the file.
 */
#include "engine/platform/FileLock.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace engine {
namespace {

TEST(FileLock, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    test::TempDir dir;
    const auto file = dir / "save.lock";
    std::string error;
    {
        auto first = FileLock::Acquire(file, error);
        ASSERT_TRUE(first) << error;
        // a second holder in this process is refused, and told who holds it
        EXPECT_FALSE(FileLock::Acquire(file, error));
        EXPECT_NE(error.find("(" + std::to_string(::getpid()) + ")"), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    // This temporary lock is released at the end of the statement, so the child can take it next.
    ASSERT_TRUE(FileLock::Acquire(file, error)) << error;

    // a process that dies holding it leaves no stale lock behind
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        auto held = FileLock::Acquire(file, childError);
        (void)!::write(ready[1], held ? "1" : "0", 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    // Blocks until the child has tried the lock, which rules out a race with the check below.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');
    EXPECT_FALSE(FileLock::Acquire(file, error));
    EXPECT_NE(error.find("(" + std::to_string(child) + ")"), std::string::npos) << error;
    ::kill(child, SIGKILL);
    // Waiting for the child ensures it is really gone, and its lock with it, before the next
    // attempt.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(FileLock::Acquire(file, error)) << error;
    ::close(ready[0]);
    ::close(ready[1]);

    // The missing folder is not created; the attempt fails with a message.
    EXPECT_FALSE(FileLock::Acquire(dir / "no-such-folder" / "save.lock", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
