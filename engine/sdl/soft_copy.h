#pragma once
#include <SDL.h>

namespace eng::sdl {

// A tinted, blended copy drawn pixel for pixel straight onto a 32-bit surface, with the pixels
// SDL's software renderer gives it, only quicker: SDL takes its slowest blit for a copy whose
// colour or alpha is modulated (a fade), a pixel and a channel at a time. `clip` is the
// renderer's clip (null: none), `src` the part of the texture copied (null: all of it), `tint`
// its colour and alpha modulation. Returns false, having drawn nothing, for what it does not do
// the same way: an untinted copy (SDL's own blit is quick there), a stretched one, a place off
// whole pixels, or a texture whose pixels cannot be read in place.
bool drawTintedCopy(SDL_Surface* dst, const SDL_Rect* clip, SDL_Texture* tex, const SDL_Rect* src,
                    const SDL_FRect& at, SDL_Color tint);

// A see-through colour filled over a rectangle straight onto a 32-bit surface, with the pixels
// SDL's software renderer gives SDL_RenderFillRectF there (SDL blends a pixel and a channel at
// a time). False, having drawn nothing, for other formats.
bool drawBlendedFill(SDL_Surface* dst, const SDL_Rect* clip, const SDL_FRect& at, SDL_Color c);

} // namespace eng::sdl
