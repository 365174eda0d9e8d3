#pragma once
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Plain log lines: to stderr, to an optional file, and kept in memory for tests.
class Log {
  public:
    void line(const std::string& text);
    void toFile(const std::string& path);
    void setEcho(bool on) { echo_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    std::ofstream file_;
    bool echo_ = true;
};

// Text that came from a file or a command line, fit to quote in one log line: control bytes
// and bytes that are not UTF-8 become \xNN, and past `limit` bytes it is cut with "...".
std::string printable(std::string_view text, size_t limit = 60);

} // namespace eng
