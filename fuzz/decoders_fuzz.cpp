// Our other decoders on any bytes: the PNG header and end, a font's table directory, JSON
// records, and the escaping of text for the log (which must come out printable and short).
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/io/json_records.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
struct Record {
    std::string name;
    bool flag = false;
    int count = 0;
    float size = 0;
    uint8_t small = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string shown = eng::printable(bytes, 60);
    if (shown.size() > 60 * 4 + 3) std::abort();
    for (char c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();

    static const std::string png = (std::filesystem::temp_directory_path() /
                                    ("gd-fuzz-" + std::to_string(::getpid()) + ".png"))
                                       .string();
    std::ofstream(png, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    eng::pngSize(png);
    eng::pngProblem(png);
    eng::fontProblem(png); // the same bytes as a font's table directory

    std::string error;
    eng::JsonRecords<Record>()
        .member("name", &Record::name)
        .member("flag", &Record::flag)
        .member("count", &Record::count)
        .member("size", &Record::size)
        .member("small", &Record::small)
        .parse(bytes, &error);
    return 0;
}
