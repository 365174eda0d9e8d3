/*
 * Builds small UI trees, renders them offscreen and checks the resulting pixels. The fixture
 * starts SDL and SDL_ttf and opens a world with a black camera and a canvas; tests hang images and
 * texts on it, and draw() renders the world, saves a PNG and reads it back as a Picture. Sizes and
 * places are mostly checked through inked(), which depends on the black backdrop. The test of
 * lines rendered on workers goes round this path and drives two text caches on one renderer.
 */
#include "engine/anim/letter_animator.h"
#include "engine/render/camera.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/workers.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include "fixture.h"
#include <fstream>
#include <gtest/gtest.h>

using namespace eng;
using fe::Picture;

namespace {
// Picture pixels are compared as alpha, red, green, blue from the highest byte down.
constexpr uint32_t kBlack = 0xff000000u, kRed = 0xffff0000u;

struct UiRenderTest : ::testing::Test {
    fe::AssetDir assets;
    std::unique_ptr<Harness> h;
    // Belongs to the world inside `h`, so it is replaced whenever open() builds a new one.
    Object* canvas = nullptr;
    std::shared_ptr<Font> font;

    void SetUp() override {
        // The libraries come up before open(), which creates the world. The font is put together
        // by hand with its full file path, so it need not be in the world's asset root.
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        font = std::make_shared<Font>();
        font->path = "Font/站酷小薇LOGO体";
        font->file = std::string(GD_ASSET_DIR) + "/Font/站酷小薇LOGO体.ttf";
        open(320, 180);
    }
    void TearDown() override {
        // The harness is destroyed while SDL_ttf and SDL are still running, in the reverse order
        // of SetUp.
        h.reset();
        TTF_Quit();
        SDL_Quit();
    }
    // Replaces the whole world, so pointers to objects or components of the one before must not be
    // used afterwards. At 320 × 180 a canvas unit is an eighth of a pixel: a size of {800, 400}
    // comes out as 100 × 50 pixels.
    void open(int w, int hgt) {
        WorldConfig c = Harness::defaults();
        c.assetRoot = assets.str();
        c.screenWidth = w;
        c.screenHeight = hgt;
        h = std::make_unique<Harness>(c);
        world().create("Cam")->add<Camera>()->backgroundColor = {0, 0, 0, 1};
        canvas = world().create("Canvas");
        canvas->add<Canvas>();
    }
    World& world() { return h->world(); }
    Image* image(const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, Color c,
                 Object* parent = nullptr) {
        Object* o = world().create(name, parent ? parent : canvas);
        auto* img = o->add<Image>();
        img->color = c;
        auto* rt = o->get<RectTransform>();
        // With both anchors on one point, sizeDelta is the full size. The pivot on the same point
        // lines up matching points of element and parent: an anchor of {1, 0.5} with no offset
        // puts the element's right edge on the parent's right edge, halfway up.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return img;
    }
    // Makes a new display and renderer for each call, sized to the world's screen, so no cached
    // texture carries over from an earlier draw. The PNG is overwritten each time.
    Picture draw() {
        Vec2 s = world().screenSize();
        std::string why;
        auto d = sdl::Display::offscreen(static_cast<int>(s.x), static_cast<int>(s.y), why);
        sdl::Renderer r(d->renderer());
        r.draw(world());
        std::string file = assets.file("ui.png");
        EXPECT_TRUE(r.savePng(file));
        return Picture::load(file);
    }
    // The box around every pixel that is not black.
    static SDL_Rect inked(const Picture& p) {
        // The bounds start inside out so that the first inked pixel sets all four. A picture with
        // no ink keeps them and yields a negative width, -320 on a screen 320 wide, which the
        // checks for a width above 0 catch.
        int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.pixel(x, y) != kBlack) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the added 1: columns 270 to 319 make a width of 50.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};
} // namespace

TEST_F(UiRenderTest, CanvasScalesWithoutStretchingFrom4To3To21To9) {
    struct Case {
        int w, h;
        SDL_Rect square;
    };
    // A 400-unit square pinned to the right edge's middle: always square, always at the edge.
    const Case cases[] = {
        {320, 240, {270, 95, 50, 50}}, // 4:3, scale 1/8
        {320, 180, {270, 65, 50, 50}}, // 16:9
        {420, 180, {370, 65, 50, 50}}, // 21:9
        {640, 360, {540, 130, 100, 100}},
    };
    // The expected boxes fit a scale equal to the smaller of width / 2560 and height / 1440. For
    // 320 × 240 that is 1/8, so 400 units become 50 pixels, x is 320 - 50 = 270 and y is (240 -
    // 50) / 2 = 95. At 640 × 360 it is 1/4 and the square is 100 wide.
    for (const Case& c : cases) {
        open(c.w, c.h);
        image("Square", {1, 0.5f}, {0, 0}, {400, 400}, {1, 0, 0, 1});
        SDL_Rect got = inked(draw());
        EXPECT_EQ(got.x, c.square.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.square.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.w, c.square.w) << c.w << "x" << c.h;
        EXPECT_EQ(got.h, c.square.h) << c.w << "x" << c.h;
    }
}

TEST_F(UiRenderTest, ImagesDrawInTreeOrderWithGroupAlpha) {
    image("Back", {0.5f, 0.5f}, {0, 0}, {800, 800}, {1, 0, 0, 1});
    Image* front = image("Front", {0.5f, 0.5f}, {0, 0}, {400, 400}, {0, 0, 1, 1});
    Picture p = draw();
    EXPECT_EQ(p.pixel(160, 90), 0xff0000ffu);
    // The front image reaches 25 pixels to either side of the centre and the back one 50, so 40
    // pixels to the right only red is left.
    EXPECT_EQ(p.pixel(160 + 40, 90), kRed);
    // At half alpha, blue over opaque red leaves about 128 of both; the tolerance of 2 allows for
    // rounding.
    front->object().add<CanvasGroup>()->alpha = 0.5f;
    p = draw();
    EXPECT_NEAR(p.red(160, 90), 128, 2);
    EXPECT_NEAR(p.blue(160, 90), 128, 2);
}

// A white picture, tinted and stretched over the screen, covers it the way SDL's own tinted
// copy of that picture does (it is drawn without keeping a screen-sized copy of it).
TEST_F(UiRenderTest, TintedWhitePicturesBlendAsSdlsTintedCopy) {
    assets.sprite("white", 16, {255, 255, 255, 255});
    const SDL_Color tints[] = {{51, 153, 255, 128}, {255, 0, 0, 255}, {10, 200, 30, 3}};
    for (SDL_Color t : tints) {
        // A new world for each tint keeps the veils of earlier rounds from stacking up. The sprite
        // has to be loaded again too, from the new world's assets.
        open(320, 180);
        image("Red", {0.5f, 0.5f}, {0, 0}, {2560, 1440}, {1, 0, 0, 1});
        Image* veil = image("Veil", {0.5f, 0.5f}, {0, 0}, {2560, 1440},
                            {t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, t.a / 255.0f});
        veil->sprite = world().assets().load<Sprite>("Sprites/white");
        Picture p = draw();

        // SDL alone: the picture copied with that tint over red.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawColor(sdl, 255, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(white, nullptr, 0xffffffffu);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, white);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(tex, t.a);
        SDL_RenderCopy(sdl, tex, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        // Index 5 is the second pixel of the second row. Its alpha is forced to full because the
        // value is compared with pixels of the saved picture, which are expected to be opaque.
        uint32_t expected = static_cast<uint32_t*>(target->pixels)[5] | 0xff000000u;
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(white);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);

        // Two opposite corners and the middle show that the veil covers the whole screen, not just
        // that its colour is right.
        EXPECT_EQ(p.pixel(0, 0), expected);
        EXPECT_EQ(p.pixel(160, 90), expected);
        EXPECT_EQ(p.pixel(319, 179), expected);
    }
}

TEST_F(UiRenderTest, FillsShowOnlyTheirPart) {
    Image* img = image("Bar", {0.5f, 0.5f}, {0, 0}, {800, 400}, {1, 0, 0, 1});
    img->filled = true;
    img->fillAmount = 0.25f;
    SDL_Rect got = inked(draw()); // 100 × 50 pixels when full, from x = 110
    EXPECT_EQ(got.x, 110);
    EXPECT_EQ(got.w, 25);

    // The amount of a quarter still holds. Swept clockwise from the top it fills the upper right
    // quarter around (160, 90), so the points sampled in the other quarters stay black.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 2; // from the top
    img->fillClockwise = true;
    Picture p = draw();
    EXPECT_EQ(p.pixel(175, 75), kRed);   // upper right quarter
    EXPECT_EQ(p.pixel(145, 75), kBlack); // upper left
    EXPECT_EQ(p.pixel(175, 105), kBlack);
}

TEST_F(UiRenderTest, RectMasksClip) {
    // The mask's own image has alpha 0 and leaves no ink, so what inked() finds is the content.
    // That would span 200 pixels unclipped; the mask keeps the middle 50, from x = 160 - 25 = 135.
    Image* mask = image("Viewport", {0.5f, 0.5f}, {0, 0}, {400, 400}, {0, 0, 0, 0});
    mask->object().add<RectMask>();
    image("Content", {0.5f, 0.5f}, {0, 0}, {1600, 400}, {1, 0, 0, 1}, &mask->object());
    SDL_Rect got = inked(draw());
    EXPECT_EQ(got.x, 135);
    EXPECT_EQ(got.w, 50);
}

TEST_F(UiRenderTest, TextDrawsTheMeasuredLines) {
    Object* o = world().create("Label", canvas);
    auto* text = o->add<Text>();
    text->font = font;
    text->fontSize = 160;
    text->text = "引力 Gravity\n日记";
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1, 1, 1, 1};
    o->get<RectTransform>()->sizeDelta = {2400, 1200};
    Picture p = draw();
    // Brings the layout up to date for the tree before it is read. Line positions are in canvas
    // units from the centre of the label, with y pointing up.
    world().ui().layout();
    const TextLayout& layout = text->layout();
    // Has to stop the test on failure, because both lines are indexed below.
    ASSERT_EQ(layout.lines.size(), 2u);
    SDL_Rect got = inked(p);
    // The ink lies within the measured lines (screen = canvas / 8, centred on 160, 90).
    float left = 160 + std::min(layout.lines[0].x, layout.lines[1].x) / 8;
    float right = 160 + std::max(layout.lines[0].x + layout.lines[0].width,
                                 layout.lines[1].x + layout.lines[1].width) /
                            8;
    // Two pixels of slack on each side leave room for rounding and soft glyph edges. The lower
    // bound on the width keeps a nearly empty picture from passing.
    EXPECT_GE(got.x, left - 2);
    EXPECT_LE(got.x + got.w, right + 2);
    EXPECT_GT(got.w, (right - left) * 0.8f);
    // The screen's y runs downwards, so heights are subtracted from 90. The top is the first
    // baseline plus the ascent and the bottom is the second baseline minus the descent, both
    // divided by 8.
    float top = 90 - (layout.lines[0].baseline + layout.ascent) / 8;
    float bottom = 90 - (layout.lines[1].baseline - layout.descent) / 8;
    EXPECT_GE(got.y, top - 2);
    EXPECT_LE(got.y + got.h, bottom + 2);
    EXPECT_GT(p.distinctColours(), 10); // anti-aliased glyphs, not boxes
}

// Lines put off while a frame is recorded are rendered on the workers, a job a face, and come
// out as lines rendered at once; taken in, they are at hand without rendering again.
TEST_F(UiRenderTest, LinesRenderedOnTheWorkersMatchLinesRenderedAtOnce) {
    std::string why;
    auto d = sdl::Display::offscreen(320, 180, why);
    ASSERT_TRUE(d) << why;
    SDL_Renderer* r = d->renderer();
    // Both caches use one renderer, so their textures can be read back the same way. `now` renders
    // a line when asked, while `later` gathers them first.
    sdl::TextCache now(r), later(r);
    const std::vector<std::pair<int, std::string>> lines = {
        {40, "引力日记"}, {40, "Gravity"}, {24, "日记"}, {24, "引力 Diary"}};
    // While putting off is on, line() gives back a line without a texture and notes the request.
    // From then on the order matters: jobs(), running them, take(), and only then switching it
    // off.
    later.setPutOff(true);
    for (const auto& [px, text] : lines)
        EXPECT_FALSE(later.line(font->file, px, text).texture) << text;
    ASSERT_TRUE(later.putOffWork());
    auto jobs = later.jobs();
    // Four lines in one font file at sizes 40 and 24 make two faces, and so two jobs.
    EXPECT_EQ(jobs.size(), 2u);
    std::vector<std::function<void()>> run;
    for (auto& [cost, job] : jobs) {
        EXPECT_GT(cost, 0u);
        run.push_back(job);
    }
    sdl::Workers workers(2);
    workers.run(run);
    // Needs the jobs to have finished, so it comes after run(). Afterwards nothing may be left put
    // off, and four lines must count as made.
    later.take();
    later.setPutOff(false);
    EXPECT_FALSE(later.putOffWork());
    EXPECT_EQ(later.made(), 4);

    // A line's pixels, copied as they are.
    auto pixels = [&](SDL_Texture* t, int w, int h) {
        std::vector<Uint32> px(static_cast<size_t>(w * h));
        // Clearing to transparent and copying without blending brings back the texture's own
        // colour and alpha. With blending, wrong alpha could hide behind the backdrop.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(r, t, nullptr, &at);
        SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        return px;
    };
    for (const auto& [px, text] : lines) {
        const sdl::TextCache::Line& a = now.line(font->file, px, text);
        const sdl::TextCache::Line& b = later.line(font->file, px, text);
        ASSERT_TRUE(a.texture && b.texture) << text;
        EXPECT_EQ(b.w, a.w) << text;
        EXPECT_EQ(b.h, a.h) << text;
        EXPECT_EQ(b.ascent, a.ascent) << text;
        // A line larger than the 320 × 180 target could not be read back whole, so the test stops
        // before comparing pixels.
        ASSERT_LE(a.w, 320);
        ASSERT_LE(a.h, 180);
        EXPECT_EQ(pixels(b.texture, b.w, b.h), pixels(a.texture, a.w, a.h)) << text;
    }
    // Still four after each line was asked for again: the lookups above were answered from what
    // take() brought in.
    EXPECT_EQ(later.made(), 4);
}

TEST_F(UiRenderTest, AFontThatWillNotOpenDrawsBoxesAndIsSaidOnce) {
    std::string real = [&] {
        std::ifstream in(font->file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A sound directory of one table that is no font: only opening it finds that out.
    std::string lone = std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12) + "head" +
                       std::string("\0\0\0\0\0\0\0\x1c\0\0\0\x04", 12) + "\0\0\0\0";
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", real.substr(0, real.size() / 2)}, {"no usable table", lone}};
    for (const auto& [what, bytes] : cases) {
        // One world serves both cases, so the log is emptied to count this case's messages alone,
        // and the assets are cleared so that the same font name is loaded from the new bytes.
        world().log().clear();
        assets.text("Font/broken.ttf", bytes);
        world().assets().clear();
        Object* o = world().create("Label", canvas);
        auto* text = o->add<Text>();
        text->font = world().assets().load<Font>("Font/broken");
        // Loading must yield a font even from broken bytes, since the boxes and the message are
        // tied to that font.
        ASSERT_TRUE(text->font) << what;
        text->fontSize = 160;
        text->text = "引力 Gravity";
        text->alignment = TextAnchor::MiddleCenter;
        text->color = {1, 1, 1, 1};
        o->get<RectTransform>()->sizeDelta = {2400, 1200};
        Picture p = draw();
        // Draws once more with a new renderer; the message must not be logged a second time.
        draw();
        SDL_Rect got = inked(p);
        // Ten boxes and a gap at 160 canvas units a letter, around the screen's middle.
        EXPECT_GT(got.w, 100) << what;
        EXPECT_GT(got.h, 8) << what;
        EXPECT_NEAR(got.x + got.w / 2.0, 160, 8) << what;
        EXPECT_GT(text->preferredWidth(), 0) << what;
        int said = 0;
        // Adds 1 for each log line that starts with the font's file name and a colon and also
        // speaks of boxes; other messages don't count.
        for (const std::string& l : world().log().lines())
            said += l.find(text->font->file + ": ") == 0 &&
                    l.find("draw as boxes") != std::string::npos;
        EXPECT_EQ(said, 1) << what;
        // Hides this label so that it neither inks nor logs anything in the next case, which uses
        // the same canvas.
        o->setActive(false);
    }
}

TEST_F(UiRenderTest, LetterAnimatorRevealsLetterByLetter) {
    Object* o = world().create("Label", canvas);
    auto* text = o->add<Text>();
    text->font = font;
    text->fontSize = 200;
    text->color = {1, 1, 1, 1};
    text->alignment = TextAnchor::MiddleLeft;
    o->get<RectTransform>()->sizeDelta = {2400, 400};
    auto* anim = o->add<LetterAnimator>();
    // Letters start a second apart and finish almost at once, and a start scale of 1 keeps them
    // from growing, so the inked width depends on the number of letters shown.
    anim->letterDelay = 1;
    anim->letterDuration = 0.01f;
    anim->startScale = 1;
    // Four equal letters make the width a measure of the count. After 0.02 seconds one is out, and
    // about two seconds later three, with the fourth due at three.
    anim->setText("天天天天");
    h->step(1, 0.02f);
    SDL_Rect one = inked(draw());
    h->run(2.0f);
    SDL_Rect three = inked(draw());
    // Without ink the width would be negative and the ratios below would mean nothing.
    ASSERT_GT(one.w, 0);
    // The left edge must not move as letters appear. The width is held between 2.5 and 3.5 letters
    // because the gaps between glyphs keep it from being exactly three.
    EXPECT_EQ(three.x, one.x);
    EXPECT_GT(three.w, 2.5f * static_cast<float>(one.w));
    EXPECT_LT(three.w, 3.5f * static_cast<float>(one.w));
    // Switched off, the animator shows the whole text.
    anim->setEnabled(false);
    EXPECT_GT(inked(draw()).w, 3.5f * static_cast<float>(one.w));
}
