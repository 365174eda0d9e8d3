#include "engine/io/preferences.h"

namespace eng {

Preferences::Preferences(std::string dataDir, Log* log) : dir_(std::move(dataDir)), log_(log) {}
Preferences::~Preferences() = default;
bool Preferences::hasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
int Preferences::getInt(const std::string& key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return absent;
}
float Preferences::getFloat(const std::string& key, float absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return absent;
}
std::string Preferences::getString(const std::string& key, const std::string& absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return absent;
}
void Preferences::setInt(const std::string& key, int value) {
    values_[key] = value;
}
void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
}
void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}
void Preferences::deleteKey(const std::string& key) {
    values_.erase(key);
}
void Preferences::deleteAll() {
    values_.clear();
}
void Preferences::flush() {}
std::string Preferences::filePath() const {
    return dir_.empty() ? "" : dir_ + "/" + kFileName;
}

} // namespace eng
