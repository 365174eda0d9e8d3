/*
 * Shares jobs between helper threads and the thread calling run(). The queues and counters are
 * guarded by mutex_, which is released while a job executes. Batch jobs are claimed through next_
 * and counted off in finished_; helpers turn to later_ when the batch has none left to claim.
 */
#include "engine/sdl/workers.h"
#include <algorithm>
#include <system_error>

namespace eng::sdl {

Workers::Workers(int threads) {
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // fewer helpers, or none: the caller does the rest
        }
    }
}

Workers::~Workers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

int Workers::suggested() {
    int n = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown thread count is reported as 0, giving -1 and so 0 helpers; 4 gives 3, and so does
    // 16.
    return std::clamp(n - 1, 0, 3);
}

bool Workers::runOne(std::unique_lock<std::mutex>& lock) {
    if (!batch_ || next_ >= batch_->size()) return false;
    const std::function<void()>& job = (*batch_)[next_++];
    lock.unlock();
    job();
    lock.lock();
    if (++finished_ == batch_->size()) done_.notify_all();
    return true;
}

void Workers::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] {
            return stop_ || (batch_ && next_ < batch_->size()) || !later_.empty();
        });
        if (runOne(lock)) continue;
        if (!later_.empty()) {
            std::function<void()> job = std::move(later_.front());
            later_.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        // Checked last, so jobs still queued are run before the thread leaves.
        if (stop_) return;
    }
}

void Workers::later(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        later_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Workers::run(const std::vector<std::function<void()>>& jobs) {
    if (jobs.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    batch_ = &jobs;
    next_ = finished_ = 0;
    if (!threads_.empty()) wake_.notify_all();
    while (runOne(lock)) {
    }
    // Helpers may still be running claimed jobs, and batch_ points at the caller's vector, so
    // returning earlier would leave them a dangling reference.
    done_.wait(lock, [&] { return finished_ == jobs.size(); });
    batch_ = nullptr;
}

} // namespace eng::sdl
