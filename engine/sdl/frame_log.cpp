/*
 * Writes a text file of per-frame timings. open() writes the header, each begin() and end() pair
 * adds a line, and the destructor adds the peak memory. end() measures against the marks begin()
 * left, so begin() must come first.
 */
#include "engine/sdl/frame_log.h"
#include <cstdio>
#include <sys/resource.h>

namespace eng::sdl {

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) {
        // Both parts go to milliseconds: 1 s and 500000 us give 1500.
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

long peakResidentKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::unique_ptr<FrameLog> FrameLog::open(const std::string& file) {
    std::unique_ptr<FrameLog> log(new FrameLog());
    log->out_.open(file, std::ios::trunc);
    if (!log->out_) return nullptr;
    log->out_ << "# frame start_ms work_ms cpu_ms drawn\n";
    return log;
}

FrameLog::~FrameLog() {
    out_ << "# peak_resident_kib " << peakResidentKiB() << '\n';
}

void FrameLog::begin() {
    began_ = std::chrono::steady_clock::now();
    cpuBegan_ = processCpuMs();
}

void FrameLog::end(long frame, const char* drawn) {
    using ms = std::chrono::duration<double, std::milli>;
    // Read before the line is formatted and written, so logging does not count as work.
    auto now = std::chrono::steady_clock::now();
    char line[128];
    std::snprintf(line, sizeof line, "%ld %.3f %.3f %.3f %s\n", frame, ms(began_ - start_).count(),
                  ms(now - began_).count(), processCpuMs() - cpuBegan_, drawn);
    out_ << line;
}

} // namespace eng::sdl
