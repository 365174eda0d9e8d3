/*
 * Judges an output path without opening it: an existing entry by its type, a missing one by its
 * folder.
 */
#include "engine/app/output_file.h"
#include <filesystem>
#include <sys/stat.h>

namespace eng {

namespace fs = std::filesystem;

std::string outputFileProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? "" : "it is not a regular file";
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "out.png" has no parent part; it means the current folder.
    if (parent.empty()) parent = ".";
    std::error_code ec;
    if (!fs::is_directory(parent, ec)) return "there is no folder " + parent.string();
    return "";
}

} // namespace eng
