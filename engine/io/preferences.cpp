#include "engine/io/preferences.h"

namespace eng {

Preferences::Preferences(std::string dataDir, Log* log) : dir_(std::move(dataDir)), log_(log) {}
void Preferences::flush() {}

} // namespace eng
