#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Measures text with the real font through SDL_ttf, which needs no window. Faces are opened
// once per (file, pixel size) and kept for the run.
class FontMetrics {
  public:
    // The face of `file` at `pixelSize`; null when the file cannot be opened as a font.
    static const FontMetrics* get(const std::string& file, int pixelSize);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }     // baseline to the top of the tallest glyphs
    float descent() const { return descent_; }   // baseline to the bottom, positive
    float lineSkip() const { return lineSkip_; } // the font's distance between baselines
    // Advance width of a UTF-8 string, kerning included.
    float width(std::string_view utf8) const;

  private:
    struct Face;
    FontMetrics(std::unique_ptr<Face> face, int size);
    std::unique_ptr<Face> face_;
    int size_;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
};

} // namespace eng
