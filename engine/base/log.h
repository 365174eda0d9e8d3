#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Plain log lines: to stderr, to an optional file, and kept in memory for tests.
class Log {
  public:
    void line(const std::string& text);
    // Every line from now on also goes to `path`, replacing what it held. With a `cap` in bytes
    // the file is added to instead, and once a line would take it past the cap it becomes
    // `path` + ".old" (replacing the one before) and a new file begins, so the two together
    // stay within twice the cap. False when the file cannot be opened.
    bool toFile(const std::string& path, std::uintmax_t cap = 0);
    void setEcho(bool on) { echo_ = on; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

  private:
    void startAgain();

    std::vector<std::string> lines_;
    std::ofstream file_;
    std::string path_;
    std::uintmax_t cap_ = 0, written_ = 0;
    bool echo_ = true;
};

// Text that came from a file or a command line, fit to quote in one log line: control bytes
// and bytes that are not UTF-8 become \xNN, and past `limit` bytes it is cut with "...".
std::string printable(std::string_view text, size_t limit = 60);

} // namespace eng
