#pragma once
#include <SDL.h>

namespace eng::sdl {

// Textured triangles drawn straight onto a 32-bit surface, pixel for pixel as SDL's software
// renderer draws SDL_RenderGeometry, only quicker: SDL reads and writes every pixel of a
// blended or tinted triangle through the surfaces' formats and divides twice a pixel to find
// its texel. `clip` is the renderer's clip (null: none). `src` holds the texture's pixels
// (ARGB8888). Returns false, having drawn nothing, for what it does not do the same way: other
// formats or blend modes, vertices SDL refuses, far-off or degenerate corners, or two triangles
// SDL would draw as one rectangle copy.
bool drawGeometry(SDL_Surface* dst, const SDL_Rect* clip, const SDL_Surface* src,
                  SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* index, int ni);

} // namespace eng::sdl
