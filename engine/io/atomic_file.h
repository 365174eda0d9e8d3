#pragma once
#include <string>

namespace eng {

// Replaces `file` with `data` so that a crash at any moment leaves either the old or the new
// contents: the data goes to `file` + ".tmp" beside it (always a new file, never an existing
// one nor one through a link), is flushed to the disk and renamed over `file`, then the
// directory entry is flushed too. Creates the directory when missing.
// Returns an empty string on success, else what went wrong (the old file is then untouched).
std::string writeFileAtomically(const std::string& file, const std::string& data);

} // namespace eng
