#pragma once
#include <memory>
#include <stdexcept>

namespace eng {

class Object;

// A tree that cannot be copied whole; the message names the behaviour and its object.
struct CloneError : std::logic_error {
    using std::logic_error::logic_error;
};

// A deep copy of an object tree outside the world: objects, behaviours and their authored
// fields, with references into the tree remapped to the copy and asset references shared.
// A behaviour that has already run may hold state its fields do not; it is copied whole when
// its type is copyable, and otherwise the clone is refused with a CloneError.
std::shared_ptr<Object> cloneTree(const Object& original);

} // namespace eng
