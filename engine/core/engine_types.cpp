/*
 * Sets a flag on the first call; later calls return early.
 */
#include "engine/core/engine_types.h"

namespace eng {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

} // namespace eng
