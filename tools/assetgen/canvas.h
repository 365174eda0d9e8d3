#pragma once
#include <filesystem>
#include <vector>

namespace assetgen {

// A straight (non-premultiplied) colour; alpha lives beside it when painting.
struct Color {
    float r = 0, g = 0, b = 0;
};

// Premultiplied colour, the form the canvas stores so blending and glows stay simple.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

constexpr Color hex(unsigned v) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
            float(v & 255) / 255.0f};
}
inline Rgba paint(Color c, float alpha) {
    return {c.r * alpha, c.g * alpha, c.b * alpha, alpha};
}
// `top` composited over `under`.
inline Rgba stack(Rgba top, Rgba under) {
    float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}
Color mix(Color a, Color b, float t);
Color scale(Color c, float s);
Color operator+(Color a, Color b);
// Three-stop gradient lookup, t in [0,1].
Color ramp(Color a, Color b, Color c, float t);

class Canvas {
  public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    void over(int x, int y, Rgba c);
    void add(int x, int y, Rgba c);
    // Porter-Duff "over" of a whole canvas of the same size.
    void overCanvas(const Canvas& top, float opacity = 1);
    // Draws `top` scaled and centred at (cx, cy), bilinear, for reusing a rendered sprite.
    void stamp(const Canvas& top, float cx, float cy, float scale, float opacity = 1);

    // Calls f(x, y) with the pixel centre for every pixel and composites the result.
    template <class F> void fillOver(F f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                over(x, y, f(float(x) + 0.5f, float(y) + 0.5f));
    }
    template <class F> void fillAdd(F f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                add(x, y, f(float(x) + 0.5f, float(y) + 0.5f));
    }
    // Same, but only over a box, for small shapes on a large picture.
    template <class F> void boxOver(float x0, float y0, float x1, float y1, F f) {
        int ix0 = clampX(x0), ix1 = clampX(x1), iy0 = clampY(y0), iy1 = clampY(y1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                over(x, y, f(float(x) + 0.5f, float(y) + 0.5f));
    }
    template <class F> void boxAdd(float x0, float y0, float x1, float y1, F f) {
        int ix0 = clampX(x0), ix1 = clampX(x1), iy0 = clampY(y0), iy1 = clampY(y1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x)
                add(x, y, f(float(x) + 0.5f, float(y) + 0.5f));
    }

    // An ordered dither keeps dark gradients free of bands; textured pictures can do without
    // it and compress better.
    void setDither(bool on) { dither_ = on; }
    // Writes an RGBA PNG with straight alpha (RGB when fully opaque).
    bool savePng(const std::filesystem::path& file) const;
    // The 8-bit straight-alpha bytes savePng writes, row by row.
    std::vector<unsigned char> toBytes() const;

  private:
    int clampX(float v) const;
    int clampY(float v) const;
    int width_, height_;
    bool dither_ = true;
    std::vector<Rgba> pixels_;
};

} // namespace assetgen
