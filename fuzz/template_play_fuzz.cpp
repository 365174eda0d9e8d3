// A template read, cloned into a world and played for a few frames with a press and a
// release: whatever the file says, no crash and no sanitizer finding.
#include "engine/assets/template_reader.h"
#include "engine/testing/harness.h"
#include "fuzz/fuzz_setup.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerGame();
    auto json = eng::Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    eng::Harness h(fuzz::worldConfig());
    auto t = std::make_shared<eng::Template>();
    try {
        t->root = eng::TemplateReader(h.world().assets()).build(json, "fuzz.json", "Fuzz");
    } catch (const eng::LoadError&) {
        return 0;
    }
    h.world().instantiate(*t);
    h.step(2);
    h.press({640, 360});
    h.step(2);
    h.release({640, 360});
    h.step(2);
    return 0;
}
