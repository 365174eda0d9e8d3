#include "engine/sdl/workers.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Every job of every batch runs exactly once and the batch is over when run() returns,
// with no helper thread as with several.
TEST(Workers, RunEveryJobOnceBeforeReturning) {
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        eng::sdl::Workers workers(threads);
        EXPECT_LE(workers.threads(), static_cast<size_t>(threads));
        for (int batch = 0; batch < 20; ++batch) {
            std::vector<std::atomic<int>> runs(37);
            std::vector<std::function<void()>> jobs;
            for (size_t i = 0; i < runs.size(); ++i)
                jobs.emplace_back([&runs, i] {
                    // Uneven jobs: the slow ones must still be waited for.
                    if (i % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ++runs[i];
                });
            workers.run(jobs);
            for (size_t i = 0; i < runs.size(); ++i)
                EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        }
        workers.run({}); // nothing to do returns at once
    }
}

// Jobs handed over for later run once each beside batches, and those still waiting when the
// workers go run then.
TEST(Workers, RunLaterJobsOnceBesideBatchesAndBeforeGoing) {
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> later(20);
        {
            eng::sdl::Workers workers(threads);
            if (workers.threads() == 0) GTEST_SKIP() << "no thread can be started";
            for (size_t i = 0; i < later.size(); ++i)
                workers.later([&later, i] {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    ++later[i];
                });
            std::atomic<int> batch{0};
            std::vector<std::function<void()>> jobs(10, [&batch] { ++batch; });
            workers.run(jobs);
            EXPECT_EQ(batch.load(), 10);
        }
        for (size_t i = 0; i < later.size(); ++i)
            EXPECT_EQ(later[i].load(), 1) << "job " << i;
    }
}

} // namespace
