#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Measures text with the real font through SDL_ttf, which needs no window. Faces are opened
// once per (file, pixel size) and kept for the run.
class FontMetrics {
  public:
    // The face of `file` at `pixelSize`; null when the file cannot be opened as a font, with
    // SDL_ttf's reason in `why` when given.
    static const FontMetrics* get(const std::string& file, int pixelSize,
                                  std::string* why = nullptr);
    // Measures for text drawn without a font: every character one box of the same width, as
    // the front end draws them in place of a font that will not open.
    static const FontMetrics* boxes(int pixelSize);
    bool isBoxes() const { return !face_; }
    // A box's width for the character that starts with `lead`: square for those of three bytes
    // or more (Chinese among them), narrower for the rest.
    float boxAdvance(unsigned char lead) const { return lead >= 0xe0 ? wideBox_ : narrowBox_; }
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
    explicit FontMetrics(int size); // boxes
    std::unique_ptr<Face> face_;
    int size_;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0, narrowBox_ = 0, wideBox_ = 0;
};

} // namespace eng
