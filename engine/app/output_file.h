#pragma once
#include <string>

namespace eng {

// Why `path` cannot take an output file, or "" when it can: it must name a regular file, or
// nothing yet in a folder that exists. Opening a FIFO or a device for writing can wait forever
// or write where no one looks, so they are refused before anything is opened.
std::string outputFileProblem(const std::string& path);

} // namespace eng
