/*
 * Runs the per-user folder lookup, the folder lock and the log file against the real environment
 * and disk. The folder cases change the process's environment variables, while the lock and log
 * cases work inside a TempDir. Inner scopes matter in the latter: closing one destroys its locks
 * or log, which stands for a program run ending.
 */
#include "engine/base/log.h"
#include "engine/io/folder_lock.h"
#include "engine/io/preferences.h"
#include "engine/io/state_dir.h"
#include "io_temp_dir.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using namespace eng;

namespace {
// Sets (or with nullopt unsets) the variables for one case; each test runs in its own process.
void env(const char* name, std::optional<std::string> value) {
    // Unset and set to an empty string are different inputs here, so nullopt and "" must not be
    // merged.
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}
} // namespace

TEST(UserFolders, StateAndDataFollowXdgThenHomeIgnoringEmptyAndRelativeValues) {
    struct Case {
        std::optional<std::string> xdgState, xdgData, home;
        std::string state, data;
    };
    const Case cases[] = {
        {"/x/state", "/x/data", "/home/p", "/x/state/gd", "/x/data/gd"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/state/gd",
         "/home/p/.local/share/gd"},
        {"", "", "/home/p", "/home/p/.local/state/gd", "/home/p/.local/share/gd"},
        {"rel/state", "./data", "/home/p", "/home/p/.local/state/gd", "/home/p/.local/share/gd"},
        {"/x/state", std::nullopt, std::nullopt, "/x/state/gd", ""},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
        {std::nullopt, std::nullopt, "", "", ""},
        {std::nullopt, std::nullopt, "home/p", "", ""},
    };
    // Each case sets or unsets all three variables, so nothing carries over from the case before.
    for (const Case& c : cases) {
        env("XDG_STATE_HOME", c.xdgState);
        env("XDG_DATA_HOME", c.xdgData);
        env("HOME", c.home);
        EXPECT_EQ(defaultStateDir("gd"), c.state) << c.xdgState.value_or("(unset)");
        EXPECT_EQ(defaultDataDir("gd"), c.data) << c.xdgData.value_or("(unset)");
    }
}

TEST(FolderLock, ASecondHolderIsToldTheFolderIsBusyUntilTheFirstLetsGo) {
    TempDir dir;
    {
        // Nothing has made "saves" yet, so Held also shows that the lock creates its folder. The
        // second lock is refused although it is in the same process.
        FolderLock first(dir / "saves");
        EXPECT_EQ(first.state(), FolderLock::State::Held);
        FolderLock second(dir / "saves");
        EXPECT_EQ(second.state(), FolderLock::State::Busy);
        FolderLock elsewhere(dir / "other");
        EXPECT_EQ(elsewhere.state(), FolderLock::State::Held);
    }
    FolderLock again(dir / "saves");
    EXPECT_EQ(again.state(), FolderLock::State::Held);
}

TEST(FolderLock, NoFolderOrOneThatCannotBeMadeIsUnavailable) {
    TempDir dir;
    writeText(dir / "file", "");
    EXPECT_EQ(FolderLock("").state(), FolderLock::State::Unavailable);
    // "file" is a regular file, so no folder can be created below it.
    EXPECT_EQ(FolderLock(dir / "file/saves").state(), FolderLock::State::Unavailable);
}

TEST(LogFile, ACappedFileBecomesTheOldOneAndStartsAgain) {
    TempDir dir;
    std::string file = dir / "game.log";
    std::string line(99, 'a'); // 100 bytes with its newline
    {
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.toFile(file, 1000));
        for (int i = 0; i < 25; ++i)
            log.line(line + std::to_string(i % 10));
    }
    // 25 lines of 101 bytes: nine fit under the cap, so the file started again twice.
    EXPECT_EQ(std::filesystem::file_size(file), 7u * 101);
    EXPECT_EQ(std::filesystem::file_size(file + ".old"), 9u * 101);
    // The current file opens with i = 18, hence the digit 8.
    EXPECT_EQ(readText(file).substr(0, 101), line + "8\n");
}

TEST(LogFile, ACappedFileIsAddedToAcrossRunsAndStartsAgainWhenFull) {
    TempDir dir;
    std::string file = dir / "game.log";
    writeText(file, "earlier run\n");
    {
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.toFile(file, 1000));
        log.line("this run");
    }
    EXPECT_EQ(readText(file), "earlier run\nthis run\n");
    // The file is now exactly at its cap, so one more line cannot fit and the old content must
    // move aside whole.
    writeText(file, std::string(1000, 'x'));
    {
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.toFile(file, 1000));
        log.line("after a full one");
    }
    EXPECT_EQ(readText(file), "after a full one\n");
    EXPECT_EQ(std::filesystem::file_size(file + ".old"), 1000u);
}

TEST(LogFile, AnUncappedFileIsReplacedAndAnUnwritableOneIsReported) {
    TempDir dir;
    std::string file = dir / "game.log";
    writeText(file, "earlier run\n");
    Log log;
    log.setEcho(false);
    ASSERT_TRUE(log.toFile(file));
    log.line("this run");
    // The log is still open, so the line has to reach the file without waiting for the destructor.
    EXPECT_EQ(readText(file), "this run\n");
    writeText(dir / "file", "");
    EXPECT_FALSE(log.toFile(dir / "file/game.log", 1000));
    log.line("still kept in memory");
    EXPECT_TRUE(log.contains("still kept in memory"));
}
