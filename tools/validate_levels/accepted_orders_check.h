#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
} // namespace eng

namespace levelcheck {

// Checks the other orders a word level accepts: each names every card once, none repeats the
// authored order or another, and the level does not start in one of them.
std::vector<std::string> CheckAcceptedOrders(eng::Object& level);

} // namespace levelcheck
