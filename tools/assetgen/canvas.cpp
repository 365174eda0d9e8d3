/*
 * Implements a floating-point picture that painters fill with premultiplied colour and then save
 * as a PNG. Drawing goes through over or add, which blend one pixel at a time, while overCanvas
 * and stamp bring in another canvas. Values are left unclamped while painting, apart from the
 * alpha in add; toBytes alone turns them into straight 8-bit colour, and savePng packs those
 * bytes.
 */
#include "tools/assetgen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color scale(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s};
}
Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Color ramp(Color a, Color b, Color c, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Each half of t is stretched to a full blend: 0.75 becomes 0.5 between b and c.
    return t < 0.5f ? mix(a, b, t * 2) : mix(b, c, t * 2 - 1);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}

// There is no bounds check, so x and y must lie inside the canvas.
void Canvas::over(int x, int y, Rgba c) {
    Rgba& d = at(x, y);
    float k = 1 - c.a;
    d = {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k};
}

void Canvas::add(int x, int y, Rgba c) {
    Rgba& d = at(x, y);
    // Colour may pass 1 so that glows can pile up; only alpha is capped, since over relies on 1 -
    // a not going negative.
    d = {d.r + c.r, d.g + c.g, d.b + c.b, std::min(1.0f, d.a + c.a)};
}

void Canvas::overCanvas(const Canvas& top, float opacity) {
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Rgba c = top.pixels_[i];
        // Premultiplied colour fades only when all four channels are scaled together.
        c = {c.r * opacity, c.g * opacity, c.b * opacity, c.a * opacity};
        Rgba& d = pixels_[i];
        float k = 1 - c.a;
        d = {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k};
    }
}

void Canvas::stamp(const Canvas& top, float cx, float cy, float s, float opacity) {
    float hw = float(top.width()) * s * 0.5f, hh = float(top.height()) * s * 0.5f;
    boxOver(cx - hw, cy - hh, cx + hw, cy + hh, [&](float x, float y) {
        // Maps a pixel centre back to an index in top; the 0.5 accounts for samples sitting at
        // pixel centres. At scale 1 the first covered centre, half a pixel in, gives 0. s must not
        // be zero.
        float u = (x - (cx - hw)) / s - 0.5f, v = (y - (cy - hh)) / s - 0.5f;
        int x0 = int(std::floor(u)), y0 = int(std::floor(v));
        float fx = u - float(x0), fy = v - float(y0);
        Rgba acc;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // At the border one of the four neighbours falls outside, so the edge pixel is
                // repeated.
                int sx = std::clamp(x0 + i, 0, top.width() - 1);
                int sy = std::clamp(y0 + j, 0, top.height() - 1);
                float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                const Rgba& p = top.at(sx, sy);
                acc = {acc.r + p.r * w, acc.g + p.g * w, acc.b + p.b * w, acc.a + p.a * w};
            }
        return Rgba{acc.r * opacity, acc.g * opacity, acc.b * opacity, acc.a * opacity};
    });
}

int Canvas::clampX(float v) const {
    // The upper limit is width_ itself because the box loops stop before it: 1300 on a 1280-wide
    // canvas becomes 1280, and -3.2 becomes 0.
    return std::clamp(int(std::floor(v)), 0, width_);
}
int Canvas::clampY(float v) const {
    return std::clamp(int(std::floor(v)), 0, height_);
}

namespace {

// Ordered dither: smooths gradients like noise would, but repeats, so files stay small.
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

std::vector<unsigned char> Canvas::toBytes() const {
    std::vector<unsigned char> out(pixels_.size() * 4);
    auto quantise = [](float v, float d) {
        return (unsigned char)std::clamp(int(std::lround(v * 255.0f + d)), 0, 255);
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = at(x, y);
            size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
            float a = std::clamp(p.a, 0.0f, 1.0f);
            // Below half a step the pixel is simply transparent, which also keeps files small.
            if (a < 0.5f / 255.0f) continue;
            // The offset runs from -0.47 to about 0.47, less than half a step, so exact levels
            // such as 0 and 255 survive rounding.
            float d = dither_ ? kBayer[y & 3][x & 3] / 16.0f - 0.47f : 0.0f;
            out[i + 0] = quantise(p.r / a, d);
            out[i + 1] = quantise(p.g / a, d);
            out[i + 2] = quantise(p.b / a, d);
            // Opaque pixels stay at exactly 255 here, which savePng needs to drop the alpha
            // channel.
            out[i + 3] = quantise(a, d * 0.5f);
        }
    return out;
}

bool Canvas::savePng(const std::filesystem::path& file) const {
    std::vector<unsigned char> bytes = toBytes();
    // Pictures with no transparency at all are written without an alpha channel.
    bool opaque = true;
    // Alpha is every fourth byte, starting at index 3; the scan ends at the first one below 255.
    for (size_t i = 3; i < bytes.size() && opaque; i += 4)
        opaque = bytes[i] == 255;
    int channels = opaque ? 3 : 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, width_, height_, channels * 8, opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    auto* dst = static_cast<unsigned char*>(s->pixels);
    // Rows are placed by the surface's pitch, which may be larger than width times channels. With
    // three channels the copy leaves out the alpha byte.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            std::copy_n(bytes.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4, channels,
                        dst + size_t(y) * size_t(s->pitch) + size_t(x) * size_t(channels));
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: %s\n", SDL_GetError());
    // Reached whether or not the save worked, so the surface is freed either way.
    SDL_FreeSurface(s);
    return ok;
}

} // namespace assetgen
