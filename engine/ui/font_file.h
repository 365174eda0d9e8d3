#pragma once
#include <SDL_ttf.h>
#include <string>

namespace eng {

// A face of `file` at `pixelSize` (null when it will not open, with SDL_ttf's reason set).
// Every face of a file reads the same copy of its bytes, mapped into memory once for the run:
// FreeType reads a glyph's outline on its first use, and through stdio each read is a seek
// and a system call; the font is big (every Chinese glyph), so only the pages read are held.
TTF_Font* openFont(const std::string& file, int pixelSize);

} // namespace eng
