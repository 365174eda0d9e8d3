// The input-script parser on any text: events or one ScriptError of bounded length.
#include "engine/app/input_script.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        eng::sdl::InputScript::parse(text, "fuzz");
    } catch (const eng::sdl::ScriptError& e) {
        // An error quotes at most a cut word and the cut line, each 60 bytes shown as up to
        // four characters apiece.
        if (std::string(e.what()).size() > 600) std::abort();
    }
    return 0;
}
