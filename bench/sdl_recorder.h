#pragma once
#include <SDL.h>
#include <functional>
#include <vector>

// The floor of the drawing benchmarks: the SDL calls a frame of the renderer makes, recorded
// with their arguments, then made again as plain SDL calls with none of our work between them.
// The benchmark binary puts its own definitions of the drawing calls in front of SDL's; they
// pass every call on, and note it while a recording runs.
namespace sdlrec {

using Calls = std::vector<std::function<void()>>;

// Notes every drawing call made until stop(); the calls still go to SDL.
void start();
Calls stop();
inline void replay(const Calls& calls) {
    for (const auto& c : calls)
        c();
}

} // namespace sdlrec
