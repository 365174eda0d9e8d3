#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::sdl {

// A few threads that run batches of independent jobs beside the thread that hands them over.
// Where no thread can be started (a build without threads) the caller runs every job itself.
class Workers {
  public:
    // `threads` beside the caller; suggested() fits the machine.
    explicit Workers(int threads = suggested());
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs every job, the calling thread taking its share, and returns once all are done.
    void run(const std::vector<std::function<void()>>& jobs);
    // Runs the job on a thread when one is free, batches first; jobs still waiting when this
    // is destroyed run then. Needs a thread (threads() > 0).
    void later(std::function<void()> job);
    size_t threads() const { return threads_.size(); }
    // One less than the machine's hardware threads, at most three.
    static int suggested();

  private:
    void work();
    // Takes the next job of the batch and runs it; false when none is left.
    bool runOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<std::function<void()>>* batch_ = nullptr;
    size_t next_ = 0, finished_ = 0;
    std::deque<std::function<void()>> later_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace eng::sdl
