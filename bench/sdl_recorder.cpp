/*
 * Stands in front of a set of SDL drawing calls so that a frame's calls can be captured and made
 * again. Each wrapper appends a closure to the shared list while the recording flag is on, then
 * forwards the caller's own arguments and returns SDL's result. The closures call SDL's function
 * directly, so replaying them does not pass through the wrappers again. Renderers and textures are
 * kept as bare pointers, so they must still exist when the list is replayed.
 */
#include "sdl_recorder.h"
#include <dlfcn.h>
#include <optional>

namespace sdlrec {
namespace {
bool recording = false;
Calls calls;

// SDL's own definition of a call we stand in front of.
template <class F> F real(const char* name) {
    // RTLD_NEXT searches the objects loaded after this one; a default lookup could find the
    // wrapper itself and recurse without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Null stays distinct from a value as an empty optional, because SDL gives it a meaning: a null
// source rectangle is the whole texture.
template <class T> std::optional<T> copy(const T* p) {
    return p ? std::optional<T>(*p) : std::nullopt;
}
template <class T> const T* ptr(const std::optional<T>& o) {
    // Points into the optional held by the closure, so the result is good only as long as that
    // closure lives.
    return o ? &*o : nullptr;
}
} // namespace

void start() {
    // stop() moves the list out, which leaves its content unspecified, so each recording starts
    // from an explicit clear.
    calls.clear();
    recording = true;
}

Calls stop() {
    recording = false;
    return std::move(calls);
}

} // namespace sdlrec

// Each stands in for SDL's call of the same name and type: it notes the call with copies of
// what the pointers point to, then makes it.

extern "C" {

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    // Looked up once, on the first call. A static is not captured by [=]; the closure refers to
    // this same variable.
    static auto next = sdlrec::real<decltype(&SDL_SetRenderTarget)>("SDL_SetRenderTarget");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(r, t); });
    return next(r, t);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
    static auto next =
        sdlrec::real<decltype(&SDL_SetRenderDrawBlendMode)>("SDL_SetRenderDrawBlendMode");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(r, m); });
    return next(r, m);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    static auto next = sdlrec::real<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(r, cr, cg, cb, ca); });
    return next(r, cr, cg, cb, ca);
}

int SDL_RenderClear(SDL_Renderer* r) {
    static auto next = sdlrec::real<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(r); });
    return next(r);
}

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    static auto next = sdlrec::real<decltype(&SDL_RenderSetClipRect)>("SDL_RenderSetClipRect");
    if (sdlrec::recording)
        sdlrec::calls.push_back([=, c = sdlrec::copy(rect)] { next(r, sdlrec::ptr(c)); });
    return next(r, rect);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
    static auto next = sdlrec::real<decltype(&SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(t, m); });
    return next(t, m);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
    static auto next = sdlrec::real<decltype(&SDL_SetTextureColorMod)>("SDL_SetTextureColorMod");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(t, cr, cg, cb); });
    return next(t, cr, cg, cb);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    static auto next = sdlrec::real<decltype(&SDL_SetTextureAlphaMod)>("SDL_SetTextureAlphaMod");
    if (sdlrec::recording) sdlrec::calls.push_back([=] { next(t, a); });
    return next(t, a);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    static auto next = sdlrec::real<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
    if (sdlrec::recording)
        sdlrec::calls.push_back([=, s = sdlrec::copy(src), d = sdlrec::copy(dst)] {
            next(r, t, sdlrec::ptr(s), sdlrec::ptr(d));
        });
    return next(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    static auto next = sdlrec::real<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
    if (sdlrec::recording)
        sdlrec::calls.push_back([=, s = sdlrec::copy(src), d = sdlrec::copy(dst)] {
            next(r, t, sdlrec::ptr(s), sdlrec::ptr(d));
        });
    return next(r, t, src, dst);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    static auto next = sdlrec::real<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
    if (sdlrec::recording)
        sdlrec::calls.push_back([=, c = sdlrec::copy(rect)] { next(r, sdlrec::ptr(c)); });
    return next(r, rect);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx,
                       int ni) {
    static auto next = sdlrec::real<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
    if (sdlrec::recording) {
        // The arrays belong to the caller and may be gone by the time of the replay, so the
        // closure carries its own copies.
        std::vector<SDL_Vertex> verts(v, v + nv);
        std::vector<int> index = idx ? std::vector<int>(idx, idx + ni) : std::vector<int>();
        // The captured idx is only tested for null, never read through: null tells SDL to take the
        // vertices in order, and a pointer from an empty vector would not reliably say that.
        sdlrec::calls.push_back(
            [=] { next(r, t, verts.data(), nv, idx ? index.data() : nullptr, ni); });
    }
    return next(r, t, v, nv, idx, ni);
}

} // extern "C"
