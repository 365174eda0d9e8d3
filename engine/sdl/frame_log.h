#pragma once
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace eng::sdl {

// One line a frame: its number, when it began and how long its work took (milliseconds of
// wall time from the start of the run, the present included, the wait for the next frame
// not), the process CPU time it used, and what was drawn ("full", "part", "none", or "-"
// without a display). The last line gives the peak resident memory.
class FrameLog {
  public:
    // Null when the file cannot be written.
    static std::unique_ptr<FrameLog> open(const std::string& file);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void begin();
    void end(long frame, const char* drawn);

  private:
    FrameLog() = default;
    std::ofstream out_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), began_;
    double cpuBegan_ = 0;
};

// Process CPU time in milliseconds, every thread counted.
double processCpuMs();
// The most memory the process has held resident, in KiB.
long peakResidentKiB();

} // namespace eng::sdl
