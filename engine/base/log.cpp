/*
 * Sends each log line to memory, to stderr when echo is on, and to a file when one is open, and
 * makes outside text fit to quote. The file's size is tracked in written_ rather than asked of the
 * disk, so every write and every reopening has to keep that count right.
 */
#include "engine/base/log.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace eng {

void Log::line(const std::string& text) {
    // Half the limit goes at once, so the costly shift of the vector happens once in about 50000
    // lines instead of at every line.
    if (lines_.size() > 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
    lines_.push_back(text);
    if (echo_) std::cerr << text << '\n';
    if (!file_.is_open()) return;
    std::uintmax_t size = text.size() + 1;
    // An empty file is never set aside: a line longer than the cap is written whole into a fresh
    // file.
    if (cap_ > 0 && written_ > 0 && written_ + size > cap_) startAgain();
    file_ << text << '\n' << std::flush;
    written_ += size;
}

bool Log::toFile(const std::string& path, std::uintmax_t cap) {
    file_.close();
    path_ = path;
    cap_ = cap;
    written_ = 0;
    std::error_code ec;
    // A size that cannot be read, as for a file that does not exist yet, counts as 0 and the file
    // is opened for adding.
    std::uintmax_t size = cap > 0 ? std::filesystem::file_size(path, ec) : 0;
    if (cap > 0 && !ec && size >= cap) {
        startAgain();
    } else {
        written_ = ec ? 0 : size;
        file_.open(path, std::ios::out | (cap > 0 ? std::ios::app : std::ios::trunc));
    }
    return file_.is_open();
}

void Log::startAgain() {
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".old", ec);
    file_.open(path_, std::ios::out | std::ios::trunc);
    written_ = 0;
}

namespace {
// Length of the well-formed UTF-8 sequence starting at `at`, or 0.
size_t utf8Length(std::string_view s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(at);
    // Continuation bytes and 0xc0 or 0xc1 give 0. Bytes from 0xf5 up land in the three-byte
    // branch, which is why the next line rejects them by value.
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
    if (c >= 0xf5 || n == 0 || s.size() - at < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    unsigned char second = byte(at + 1);
    if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) ||
        (c == 0xf0 && second < 0x90) || (c == 0xf4 && second > 0x8f))
        return 0; // overlong, a surrogate, or past U+10FFFF
    return n;
}
} // namespace

// The limit counts bytes of input, not of output: an escaped byte takes four characters, so 60
// control bytes come out as 240. With limit 4, "abc" followed by a three-byte character gives
// "abc...", since 3 + 3 is past the limit.
std::string printable(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    while (at < text.size() && at < limit) {
        auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++at;
        } else if (size_t n = c >= 0x80 ? utf8Length(text, at) : 0; n > 0 && at + n <= limit) {
            out.append(text.substr(at, n));
            at += n;
        } else if (n > 0) {
            break; // a character that does not fit whole
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            ++at;
        }
    }
    if (at < text.size()) out += "...";
    return out;
}

bool Log::contains(const std::string& text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

} // namespace eng
