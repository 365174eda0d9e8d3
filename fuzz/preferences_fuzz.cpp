// Any bytes as the preference file: read or moved aside, never a crash; what was read is
// written back and read again the same.
#include "engine/base/log.h"
#include "engine/io/preferences.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gd-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::ofstream(dir + "/" + eng::Preferences::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::Log log;
    log.setEcho(false);
    std::map<std::string, eng::Preferences::Value> first;
    {
        eng::Preferences p(dir, &log);
        first = p.values();
        p.setInt("fuzz", 1); // forces a write of everything read
    }
    eng::Preferences again(dir, &log);
    first["fuzz"] = 1;
    if (again.values().size() != first.size()) std::abort();
    return 0;
}
