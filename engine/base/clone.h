#pragma once
#include <memory>

namespace eng {

class Object;

// A deep copy of an object tree outside the world: objects, behaviours and their authored
// fields, with references into the tree remapped to the copy and asset references shared.
std::shared_ptr<Object> cloneTree(const Object& original);

} // namespace eng
