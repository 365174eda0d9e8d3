// A process writing preferences in a loop, killed at random moments: after every kill the file
// reads back whole and holds at least the last write the writer saw finish.
#include "engine/base/log.h"
#include "engine/io/preferences.h"
#include "io_temp_dir.h"
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace eng;

namespace {
constexpr int kKills = 300;
// A cap on the whole run, in case the disk is very slow; the kills are what is counted.
constexpr auto kTimeCap = std::chrono::seconds(15);

// The values of write n, so a mix of two writes shows.
std::string textOf(int n) {
    return std::string(static_cast<size_t>(n % 97), 'x') + std::to_string(n);
}

// The writer: continues from what is stored, and reports each write after it is flushed.
[[noreturn]] void writer(const std::string& dir, int ack) {
    Preferences p(dir, nullptr);
    for (int n = p.getInt("counter") + 1;; ++n) {
        p.setInt("counter", n);
        p.setString("text", textOf(n));
        p.setFloat("half", static_cast<float>(n) / 2);
        p.flush();
        if (p.dirty()) ::_exit(2);
        if (::write(ack, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}
} // namespace

TEST(PreferencesCrash, KillsAtRandomMomentsNeverTearTheFileNorLoseAnAcknowledgedWrite) {
    TempDir dir;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int acknowledged = 0, kills = 0;
    auto start = std::chrono::steady_clock::now();
    while (kills < kKills && std::chrono::steady_clock::now() - start < kTimeCap) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            writer(dir.str(), pipeFd[1]);
        }
        ::close(pipeFd[1]);
        // The kill lands among the writes, not in the writer's start-up.
        int n;
        if (::read(pipeFd[0], &n, sizeof n) == sizeof n) acknowledged = std::max(acknowledged, n);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        ++kills;
        while (::read(pipeFd[0], &n, sizeof n) == sizeof n)
            acknowledged = std::max(acknowledged, n);
        ::close(pipeFd[0]);

        Log log;
        log.setEcho(false);
        Preferences p(dir.str(), &log);
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kills << ": " << log.lines()[0];
        int counter = p.getInt("counter");
        ASSERT_GE(counter, acknowledged) << "after kill " << kills;
        ASSERT_EQ(p.getString("text"), textOf(counter)) << "after kill " << kills;
        ASSERT_EQ(p.getFloat("half"), static_cast<float>(counter) / 2) << "after kill " << kills;
    }
    EXPECT_GT(kills, 0);
    std::printf("kills survived: %d, writes acknowledged: %d\n", kills, acknowledged);
}
