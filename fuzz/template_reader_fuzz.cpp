// The template reader on any text: a clear LoadError or a template, nothing else.
#include "engine/assets/template_reader.h"
#include "fuzz/fuzz_setup.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerGame();
    auto json = eng::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    eng::World world(fuzz::worldConfig());
    try {
        eng::TemplateReader(world.assets()).build(json, "fuzz.json", "Fuzz");
    } catch (const eng::LoadError&) {
    }
    return 0;
}
