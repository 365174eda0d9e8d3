#include "engine/base/log.h"
#include <algorithm>
#include <iostream>

namespace eng {

void Log::line(const std::string& text) {
    if (lines_.size() > 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
    lines_.push_back(text);
    if (echo_) std::cerr << text << '\n';
    if (file_.is_open()) file_ << text << '\n' << std::flush;
}

void Log::toFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
}

bool Log::contains(const std::string& text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

} // namespace eng
