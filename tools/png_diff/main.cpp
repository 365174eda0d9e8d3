// png_diff A.png B.png [TOLERANCE]: compares two pictures of the same size channel by channel.
// Prints the mean difference (0-255) and the share of pixels differing by more than 16 in
// any channel; exits 1 when the mean is above TOLERANCE (default 2) or the pictures differ in
// size, 2 when one cannot be read.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
SDL_Surface* load(const char* file) {
    SDL_Surface* raw = IMG_Load(file);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_diff A.png B.png [TOLERANCE]\n");
        return 2;
    }
    double tolerance = argc > 3 ? std::atof(argv[3]) : 2.0;
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "png_diff: cannot read %s\n", a ? argv[2] : argv[1]);
        return 2;
    }
    if (a->w != b->w || a->h != b->h) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
        return 1;
    }
    double sum = 0;
    long far = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int d = std::abs(static_cast<int>(ra[x] >> shift & 0xff) -
                                 static_cast<int>(rb[x] >> shift & 0xff));
                sum += d;
                if (d > worst) worst = d;
            }
            if (worst > 16) ++far;
        }
    }
    double pixels = static_cast<double>(a->w) * a->h;
    double mean = sum / (3 * pixels);
    std::printf("mean difference %.3f, pixels off by more than 16: %.3f %%\n", mean,
                100 * static_cast<double>(far) / pixels);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return mean <= tolerance ? 0 : 1;
}
