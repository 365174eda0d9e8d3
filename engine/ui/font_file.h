#pragma once
#include <SDL_ttf.h>
#include <string>

namespace eng {

// A face of `file` at `pixelSize` (null when it will not open, with SDL_ttf's reason set).
// Every face of a file reads it through one descriptor opened once for the run, a pread a
// read: FreeType reads a glyph's outline on its first use, and through stdio each read was a
// seek and a refill of its buffer. Not mapped: the font is big (every Chinese glyph) and the
// tables its faces copy would be held twice.
TTF_Font* openFont(const std::string& file, int pixelSize);

} // namespace eng
