#include "engine/sdl/renderer.h"
#include "engine/render/camera.h"
#include "engine/sdl/display.h"
#include "engine/sdl/scene_pass.h"
#include "engine/world/draw_list.h"
#include "engine/world/world.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
// The glow is drawn at a quarter of the screen and again at a sixteenth; the smaller one,
// stretched back with linear filtering, is the wide soft halo.
constexpr int kGlowDiv = 4, kWideDiv = 16;
} // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), ui_(renderer, textures_) {
    textures_.setWorkers(&workers_);
}

Renderer::~Renderer() {
    if (glow_) SDL_DestroyTexture(glow_);
    if (glowWide_) SDL_DestroyTexture(glowWide_);
}

SDL_Point Renderer::outputSize() const {
    SDL_Point p{0, 0};
    SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

SDL_Texture* Renderer::target(SDL_Texture*& slot, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (slot) {
        int tw = 0, th = 0;
        SDL_QueryTexture(slot, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) return slot;
        SDL_DestroyTexture(slot);
    }
    slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (slot) SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    return slot;
}

void Renderer::record(World& world) {
    textures_.setLog(&world.log());
    // A frame that needs pictures or lines of text not at hand is recorded with them put off;
    // they are made on the workers (decoded and rendered, then scaled: two rounds at most) and
    // the frame is recorded again. Without threads a line is as well rendered at once.
    TextCache& text = ui_.textCache();
    for (int round = 0;; ++round) {
        textures_.setPutOff(round < 2);
        text.setPutOff(round < 1 && workers_.threads() > 0);
        textures_.beginPass();
        recordPass(world);
        // A copy left out while it was unseen shows again: the frame is recorded with it.
        SDL_Texture* unseen = textures_.unseenStandIn();
        bool again = unseen && now_.shows(unseen) && textures_.showUnseen();
        if (!again && !textures_.putOffWork() && !text.putOffWork()) break;
        textures_.prepare(workers_, text.jobs());
        text.take();
    }
    textures_.setPutOff(false);
    text.setPutOff(false);
    textures_.leaveOut(now_.unseenTextures());
    // Started once this frame's own work is done, so as not to slow it; without threads a
    // picture is as well decoded when first drawn.
    for (const std::string& file : world.assets().takeDrawAhead())
        if (workers_.threads() > 0) textures_.decodeAhead(file);
    textures_.startAhead(workers_);
    textures_.endFrame();
    ui_.endFrame();
}

void Renderer::recordPass(World& world) {
    SDL_Point size = outputSize();
    Vec2 screen{static_cast<float>(size.x), static_cast<float>(size.y)};
    now_.begin(size);
    Camera* cam = Camera::main(world);
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    now_.clear({byte(bg.r), byte(bg.g), byte(bg.b), 255});
    if (cam) {
        auto list = collectDrawables(world);
        View view = View::of(*cam, screen);
        drawScene(now_, textures_, list, view, false);
        if (cam->bloomActive()) drawGlow(world, list);
    }
    ui_.draw(world, now_);
}

void Renderer::shown() {
    std::swap(now_, before_);
    onScreen_ = true;
}

void Renderer::draw(World& world, SDL_Surface* screen) {
    record(world);
    now_.replay(renderer_, screen);
    shown();
}

Renderer::Drawn Renderer::show(World& world, Display& display) {
    record(world);
    bool same = onScreen_ && !display.takeExposed() && now_.changedAreas(before_, areas_);
    Drawn drawn = Drawn::Full;
    SDL_Point size = now_.screen();
    long changed = 0;
    for (const SDL_Rect& a : areas_)
        changed += static_cast<long>(a.w) * a.h;
    // Past half the screen a part costs as much as the whole.
    bool small = 2 * changed < static_cast<long>(size.x) * size.y;
    if (same && areas_.empty()) {
        drawn = Drawn::None;
    } else if (same && small && display.presentsParts()) {
        now_.replay(renderer_, areas_, display.pixels());
        display.present(areas_.data(), static_cast<int>(areas_.size()));
        drawn = Drawn::Part;
    } else {
        now_.replay(renderer_, display.pixels());
        display.present(nullptr);
    }
    shown();
    return drawn;
}

void Renderer::drawGlow(World& world, const std::vector<Drawable>& list) {
    Camera* cam = Camera::main(world);
    SDL_Point size = outputSize();
    Vec2 screen{static_cast<float>(size.x), static_cast<float>(size.y)};
    SDL_Texture* near = target(glow_, size.x / kGlowDiv, size.y / kGlowDiv);
    SDL_Texture* wide = target(glowWide_, size.x / kWideDiv, size.y / kWideDiv);
    if (!near || !wide) return;
    SDL_Point nearPx{std::max(size.x / kGlowDiv, 1), std::max(size.y / kGlowDiv, 1)};
    SDL_Point widePx{std::max(size.x / kWideDiv, 1), std::max(size.y / kWideDiv, 1)};

    // Light only adds up: the buffers start black and opaque and the sprites add into them.
    now_.setTarget(near, nearPx);
    now_.clear({0, 0, 0, 255});
    drawScene(now_, textures_, list, View::of(*cam, screen).scaled(1.0f / kGlowDiv), true);

    now_.setTarget(wide, widePx);
    now_.clear({0, 0, 0, 255});
    SDL_FRect wideAll{0, 0, static_cast<float>(widePx.x), static_cast<float>(widePx.y)};
    now_.copy(near, nullptr, wideAll, SDL_BLENDMODE_NONE, {255, 255, 255, 255}, true);

    // The halo goes back into the small buffer, so the screen takes one stretched copy only:
    // full-screen passes are what a software renderer pays for.
    now_.setTarget(near, nearPx);
    // Four slightly shifted copies smooth the small buffer's blocky stretch.
    float shift = kWideDiv / static_cast<float>(kGlowDiv) * 0.5f;
    Vec2 nearSize = screen / kGlowDiv;
    for (Vec2 d :
         {Vec2{-shift, -shift}, Vec2{shift, -shift}, Vec2{-shift, shift}, Vec2{shift, shift}}) {
        SDL_FRect dst{d.x, d.y, nearSize.x, nearSize.y};
        now_.copy(wide, nullptr, dst, SDL_BLENDMODE_ADD, {255, 255, 255, 220}, true);
    }

    now_.setTarget(nullptr, size);
    SDL_FRect all{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    now_.copy(near, nullptr, all, SDL_BLENDMODE_ADD, {255, 255, 255, 70}, true);
}

SDL_Surface* Renderer::readPixels() const {
    SDL_Point size = outputSize();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) !=
        0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::savePng(const std::string& file) const {
    SDL_Surface* s = readPixels();
    if (!s) return false;
    // Screenshots are opaque whatever the target's alpha holds.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(px + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] |= 0xff000000u;
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng::sdl
