#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "engine/testing/harness.h"
#include "engine/world/draw_list.h"
#include "engine/world/world.h"
#include "fixture.h"
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace eng;
using fe::AssetDir;
using fe::Picture;

namespace {
struct RenderTest : ::testing::Test {
    AssetDir assets;
    std::unique_ptr<Harness> h;
    Camera* cam = nullptr;

    void SetUp() override {
        SDL_Init(SDL_INIT_VIDEO);
        assets.sprite("white", 100, {255, 255, 255, 255});
        assets.sprite("green", 100, {0, 255, 0, 255});
        // 200 × 100: the left half red, the right half white.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        SDL_Rect left{0, 0, 100, 100};
        SDL_FillRect(s, &left, 0xffff0000u);
        IMG_SavePNG(s, assets.file("Sprites/half.png").c_str());
        SDL_FreeSurface(s);

        h = fe::smallStage(assets);
        cam = Camera::main(world()); // 20 pixels a unit on a 100-pixel-tall screen
    }
    void TearDown() override {
        h.reset();
        SDL_Quit();
    }
    World& world() { return h->world(); }
    // 600 × 500 (over a quarter of a million pixels): a red left half, a green right half.
    void bigPicture(const std::string& path) {
        SDL_Surface* big =
            SDL_CreateRGBSurfaceWithFormat(0, 600, 500, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(big, nullptr, 0xff00ff00u);
        SDL_Rect left{0, 0, 300, 500};
        SDL_FillRect(big, &left, 0xffff0000u);
        IMG_SavePNG(big, assets.file(path).c_str());
        SDL_FreeSurface(big);
    }
    SpriteRenderer* sprite(const std::string& name, const std::string& path, Vec3 at = {}) {
        Object* o = world().create(name);
        o->localPosition = at;
        auto* s = o->add<SpriteRenderer>();
        s->sprite = world().assets().load<Sprite>(path);
        return s;
    }
    Picture draw() {
        std::string why;
        auto d = sdl::Display::offscreen(200, 100, why);
        EXPECT_TRUE(d) << why;
        sdl::Renderer r(d->renderer());
        r.draw(world());
        std::string file = assets.file("frame.png");
        EXPECT_TRUE(r.savePng(file));
        return Picture::load(file);
    }
};
} // namespace

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    cam->object().localPosition = {3, 1, -10};
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 20);
    EXPECT_EQ(cam->worldToScreen({3, 1, 0}), (Vec2{100, 50}));
    EXPECT_EQ(cam->worldToScreen({4, 2, 0}), (Vec2{120, 30})); // y grows upward in the world
    Vec3 w = cam->screenToWorld({0, 100});
    EXPECT_FLOAT_EQ(w.x, -2);
    EXPECT_FLOAT_EQ(w.y, -1.5f);
    EXPECT_EQ(cam->halfExtents(), (Vec2{5, 2.5f}));
}

TEST_F(RenderTest, MainCameraIsTheFirstActiveOneMarkedMain) {
    auto* second = world().create("Second")->add<Camera>();
    EXPECT_EQ(Camera::main(world()), cam);
    cam->isMain = false;
    EXPECT_EQ(Camera::main(world()), second);
    second->object().setActive(false);
    EXPECT_EQ(Camera::main(world()), nullptr);
}

TEST_F(RenderTest, PostProcessingSwitchesOffBloom) {
    cam->bloom = true;
    EXPECT_TRUE(cam->bloomActive());
    cam->switchEffectsOff();
    EXPECT_TRUE(cam->bloom);
    EXPECT_FALSE(cam->bloomActive());
}

TEST_F(RenderTest, DrawOrderIsSortingOrderThenDepthThenSceneOrder) {
    auto* a = sprite("A", "Sprites/white", {0, 0, 0});
    auto* b = sprite("B", "Sprites/white", {0, 0, 5});
    auto* c = sprite("C", "Sprites/white", {0, 0, 0});
    auto* d = sprite("D", "Sprites/white", {0, 0, 9});
    d->sortingOrder = 1;
    auto* off = sprite("Off", "Sprites/white");
    off->setEnabled(false);
    std::vector<SpriteRenderer*> order;
    for (auto& x : sdl::collectDrawables(world()))
        order.push_back(x.sprite);
    EXPECT_EQ(order, (std::vector<SpriteRenderer*>{b, a, c, d}));
}

TEST_F(RenderTest, SpritesShowColourScaleRotationAndFlip) {
    auto* s = sprite("Half", "Sprites/half"); // 2 × 1 units: 40 × 20 pixels
    Picture p = draw();
    EXPECT_EQ(p.pixel(85, 50), 0xffff0000u); // left half red
    EXPECT_EQ(p.pixel(115, 50), 0xffffffffu);
    EXPECT_EQ(p.pixel(125, 50), 0xff000000u); // beyond the sprite

    s->flipX = true;
    p = draw();
    EXPECT_EQ(p.pixel(85, 50), 0xffffffffu);
    EXPECT_EQ(p.pixel(115, 50), 0xffff0000u);

    // Turned a quarter counter-clockwise the red half points down.
    s->flipX = false;
    s->object().localRotation = 90;
    p = draw();
    EXPECT_EQ(p.pixel(100, 65), 0xffff0000u);
    EXPECT_EQ(p.pixel(100, 35), 0xffffffffu);
    EXPECT_EQ(p.pixel(85, 50), 0xff000000u);

    s->object().localRotation = 0;
    s->object().localScale = {2, 1, 1};
    p = draw();
    EXPECT_EQ(p.pixel(65, 50), 0xffff0000u);
    EXPECT_EQ(p.pixel(135, 50), 0xffffffffu);

    s->color = {0, 0, 1, 0.5f}; // tinted blue, half see-through over black
    p = draw();
    EXPECT_NEAR(p.blue(135, 50), 128, 2);
    EXPECT_EQ(p.red(135, 50), 0);
}

// One renderer over many frames keeps stretched copies of its textures; each frame must still
// show every sprite at its own size and tint, and a size no longer drawn must not be kept.
TEST_F(RenderTest, KeptStretchedCopiesFollowEachSpritesSizeAndTint) {
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    ASSERT_TRUE(d) << why;
    sdl::Renderer r(d->renderer());
    auto frame = [&] {
        r.draw(world());
        std::string file = assets.file("frame.png");
        EXPECT_TRUE(r.savePng(file));
        return Picture::load(file);
    };
    auto* s = sprite("Half", "Sprites/half", {-2.5f, 0, 0}); // 40 × 20 pixels around x = 50
    Picture p = frame();
    EXPECT_EQ(p.pixel(35, 50), 0xffff0000u);
    EXPECT_EQ(p.pixel(25, 50), 0xff000000u);

    s->object().localScale = {1.5f, 1.5f, 1}; // 60 × 30: reaches x = 20
    p = frame();
    EXPECT_EQ(p.pixel(25, 50), 0xffff0000u);
    EXPECT_EQ(p.pixel(78, 50), 0xffffffffu);

    // A second sprite of the same picture at another size, tinted, in the same frame.
    auto* t = sprite("Other", "Sprites/half", {2.5f, 0, 0});
    t->object().localScale = {0.5f, 0.5f, 1}; // 20 × 10 around x = 150
    t->color = {0, 1, 0, 1};
    p = frame();
    EXPECT_EQ(p.pixel(25, 50), 0xffff0000u);
    EXPECT_EQ(p.red(145, 50), 0); // the red half, tinted green: black
    EXPECT_EQ(p.green(155, 50), 255);
    EXPECT_EQ(p.red(155, 50), 0);
    EXPECT_EQ(p.pixel(165, 50), 0xff000000u);

    // The first sprite back at its first size, half see-through: no tint of the other leaks.
    s->object().localScale = {1, 1, 1};
    s->color = {1, 1, 1, 0.5f};
    p = frame();
    EXPECT_EQ(p.pixel(25, 50), 0xff000000u);
    EXPECT_NEAR(p.red(35, 50), 128, 2);
    EXPECT_EQ(p.green(35, 50), 0);
    // The other sprite's tint, the same two frames running, now comes baked into its copy.
    EXPECT_EQ(p.red(145, 50), 0);
    EXPECT_EQ(p.green(155, 50), 255);
    EXPECT_EQ(p.red(155, 50), 0);
    t->color = {1, 1, 1, 1};
    p = frame();
    EXPECT_EQ(p.red(145, 50), 255);

    // A sprite growing every frame leaves no pile of copies behind.
    for (int i = 0; i < 50; ++i) {
        s->object().localScale = {1 + 0.01f * static_cast<float>(i), 1, 1};
        r.draw(world());
    }
    EXPECT_LE(r.textures().keptCopies(), 4u);
}

// A big picture keeps its pixels only while copies are being made from them; once its copies
// are made they are let go, and a new size reads the file again.
TEST_F(RenderTest, BigPicturesLetTheirPixelsGoAndReadThemAgainForANewSize) {
    // 600 × 500 (over a quarter of a million pixels): a red left half, a green right half.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 600, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(big, nullptr, 0xff00ff00u);
    SDL_Rect left{0, 0, 300, 500};
    SDL_FillRect(big, &left, 0xffff0000u);
    IMG_SavePNG(big, assets.file("Sprites/big.png").c_str());
    SDL_FreeSurface(big);
    auto* s = sprite("Big", "Sprites/big");
    s->size = {4, 2}; // 80 × 40 pixels
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer r(d->renderer());
    std::string file = s->sprite->file;
    r.draw(world());
    EXPECT_FALSE(r.textures().holdsPixels(file));
    for (int i = 0; i < 300; ++i)
        r.draw(world());
    EXPECT_FALSE(r.textures().holdsPixels(file));

    s->size = {6, 3}; // 120 × 60 around the middle
    r.draw(world());
    std::string drawn = assets.file("again.png");
    ASSERT_TRUE(r.savePng(drawn));
    Picture p = Picture::load(drawn);
    EXPECT_EQ(p.pixel(45, 50), 0xffff0000u);
    EXPECT_EQ(p.pixel(155, 50), 0xff00ff00u);
    EXPECT_EQ(p.pixel(35, 50), 0xff000000u);
    // The same as a renderer that never let go.
    Picture fresh = draw();
    EXPECT_EQ(p.px, fresh.px);
}

// A picture the next screen will draw is decoded on a thread before any frame draws it, and
// draws the same.
TEST_F(RenderTest, PicturesAskedForAheadAreDecodedBeforeTheyAreDrawn) {
    if (sdl::Workers::suggested() == 0) GTEST_SKIP() << "no thread to decode on";
    bigPicture("Sprites/ahead.png");
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer r(d->renderer());
    auto ahead = world().assets().load<Sprite>("Sprites/ahead");
    ASSERT_TRUE(ahead);
    world().assets().drawAhead(ahead->file);
    r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 1u);
    EXPECT_FALSE(r.textures().holdsPixels(ahead->file));

    auto* s = sprite("Ahead", "Sprites/ahead");
    s->size = {6, 3};
    r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 0u);
    ASSERT_TRUE(r.savePng(assets.file("ahead_drawn.png")));
    EXPECT_EQ(Picture::load(assets.file("ahead_drawn.png")).px, draw().px);
}

// A player may stay on a screen for a long while before the tap that shows what it named: the
// picture still waits decoded, and the frame that draws it takes it.
TEST_F(RenderTest, APictureNamedAheadWaitsHoweverLongTheScreenStaysUp) {
    if (sdl::Workers::suggested() == 0) GTEST_SKIP() << "no thread to decode on";
    bigPicture("Sprites/later.png");
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer r(d->renderer());
    world().assets().drawAhead(world().assets().load<Sprite>("Sprites/later")->file);
    for (int i = 0; i < 60 * 30; ++i) // half a minute
        r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 1u);
    sprite("Later", "Sprites/later")->size = {6, 3};
    r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 0u);
    ASSERT_TRUE(r.savePng(assets.file("later.png")));
    EXPECT_EQ(Picture::load(assets.file("later.png")).px, draw().px);
}

// What waits is held within a budget: a name no frame took gives way once newer names need
// its room.
TEST_F(RenderTest, AnUntakenNameGivesWayToNewerOnesWhenTheBudgetIsFull) {
    if (sdl::Workers::suggested() == 0) GTEST_SKIP() << "no thread to decode on";
    // Four of 1600 × 1000 pixels (6.1 MiB each decoded) do not fit in 20 MiB; three do.
    std::vector<std::string> files;
    for (const char* name : {"old", "new1", "new2", "new3"}) {
        SDL_Surface* big =
            SDL_CreateRGBSurfaceWithFormat(0, 1600, 1000, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(big, nullptr, 0xff336699u);
        std::string path = std::string("Sprites/") + name;
        IMG_SavePNG(big, assets.file(path + ".png").c_str());
        SDL_FreeSurface(big);
        files.push_back(world().assets().load<Sprite>(path)->file);
    }
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer r(d->renderer());
    world().assets().drawAhead(files[0]);
    r.draw(world());
    ASSERT_EQ(r.textures().aheadHeld(), 1u);
    for (size_t i = 1; i < files.size(); ++i)
        world().assets().drawAhead(files[i]);
    // The old one gives way once it is decoded; the newest start first.
    for (int i = 0; i < 1000 && r.textures().aheadHeld() != 3; ++i) {
        r.draw(world());
        SDL_Delay(5);
    }
    EXPECT_EQ(r.textures().aheadHeld(), 3u);
    EXPECT_EQ(r.textures().heldBytes(), 3L * 4 * 1600 * 1000);
}

// A picture drawn before, whose pixels and copy were let go, is made again ahead at the size
// it was drawn: the next frame takes the copy without reading the file or keeping its pixels.
TEST_F(RenderTest, APictureNamedAgainAheadGetsItsCopyBackWithoutItsPixels) {
    if (sdl::Workers::suggested() == 0) GTEST_SKIP() << "no thread to decode on";
    bigPicture("Sprites/big.png");
    auto* s = sprite("Big", "Sprites/big");
    s->size = {4, 2}; // 80 × 40 pixels
    std::string why;
    auto d = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer r(d->renderer());
    std::string file = s->sprite->file;
    for (int i = 0; i < 300; ++i)
        r.draw(world());
    ASSERT_FALSE(r.textures().holdsPixels(file));
    s->setEnabled(false); // its copy goes
    for (int i = 0; i < 3; ++i)
        r.draw(world());
    ASSERT_EQ(r.textures().keptCopies(), 0u);

    world().assets().drawAhead(file);
    r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 1u);
    s->setEnabled(true);
    r.draw(world());
    EXPECT_EQ(r.textures().aheadHeld(), 0u);
    EXPECT_FALSE(r.textures().holdsPixels(file));
    ASSERT_TRUE(r.savePng(assets.file("again.png")));
    EXPECT_EQ(Picture::load(assets.file("again.png")).px, draw().px);
}

// A tint held for two frames is baked into a copy. Once the pixels were let go it is made from
// the untinted copy of that size, without reading the file, and comes out as the copy a renderer
// that kept the pixels bakes.
TEST_F(RenderTest, ATintBakedAfterThePixelsWentMatchesOneBakedFromThem) {
    bigPicture("Sprites/big.png");
    auto* s = sprite("Big", "Sprites/big");
    s->size = {4, 2};
    std::string why;
    auto a = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer late(a->renderer());
    std::string file = s->sprite->file;
    for (int i = 0; i < 300; ++i)
        late.draw(world());
    ASSERT_FALSE(late.textures().holdsPixels(file));
    s->color = {1, 0.5f, 0.25f, 0.75f};
    for (int i = 0; i < 3; ++i)
        late.draw(world());
    EXPECT_FALSE(late.textures().holdsPixels(file));
    ASSERT_TRUE(late.savePng(assets.file("late.png")));

    auto b = sdl::Display::offscreen(200, 100, why);
    sdl::Renderer early(b->renderer());
    // Drawn at another size first, the file is read again for this one and its pixels kept.
    s->size = {5, 2.5f};
    early.draw(world());
    s->size = {4, 2};
    for (int i = 0; i < 3; ++i)
        early.draw(world());
    ASSERT_TRUE(early.textures().holdsPixels(file));
    ASSERT_TRUE(early.savePng(assets.file("early.png")));
    Picture baked = Picture::load(assets.file("early.png"));
    EXPECT_EQ(Picture::load(assets.file("late.png")).px, baked.px);
    EXPECT_NE(baked.px, draw().px); // a single frame tints as it draws, a few levels apart
}

TEST_F(RenderTest, NearerSpritesCoverFartherOnesAndTheCameraMoves) {
    sprite("Near", "Sprites/green", {0, 0, 1});
    sprite("Far", "Sprites/white", {0, 0, 2});
    EXPECT_EQ(draw().pixel(100, 50), 0xff00ff00u);
    // A camera moved right shows the sprite further left: shake shows.
    cam->object().localPosition = {1, 0, -10};
    Picture p = draw();
    EXPECT_EQ(p.pixel(80, 50), 0xff00ff00u);
    EXPECT_EQ(p.pixel(100, 50), 0xff000000u);
}

TEST_F(RenderTest, BloomSpreadsLightAroundSprites) {
    sprite("Glow", "Sprites/white");
    Picture plain = draw();
    cam->bloom = true;
    Picture glow = draw();
    // The sprite's edge is at y = 40; its glow fades out over about its own size.
    EXPECT_EQ(plain.red(100, 30), 0);
    EXPECT_GT(glow.red(100, 30), 30);
    EXPECT_GT(glow.red(100, 30), glow.red(100, 20));
    EXPECT_EQ(glow.red(100, 5), 0);
    cam->switchEffectsOff();
    EXPECT_EQ(draw().red(100, 30), 0);
}

TEST_F(RenderTest, MissingSpritesDrawNothing) {
    auto* s = sprite("Gone", "Sprites/none");
    EXPECT_EQ(s->sprite, nullptr);
    s->size = {1, 1};
    EXPECT_EQ(draw().distinctColours(), 1);
}

TEST_F(RenderTest, APictureThatCannotBeDrawnShowsAPlaceholderAndIsSaidOnce) {
    const std::string png = [&] {
        std::ifstream in(assets.file("Sprites/white.png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The header and the end chunk whole, the pixels between them garbage.
    std::string garbled = png;
    for (size_t i = 40; i + 12 < garbled.size(); ++i)
        garbled[i] = static_cast<char>(i * 7);
    struct Case {
        const char* what;
        std::string bytes; // empty: the file goes after it has loaded
    };
    const Case cases[] = {
        {"garbled", garbled}, {"cut short", png.substr(0, png.size() / 2)}, {"gone", ""}};
    for (const Case& c : cases) {
        world().log().clear();
        std::string file = assets.file("Sprites/broken.png");
        assets.text("Sprites/broken.png", c.bytes.empty() ? png : c.bytes);
        world().assets().clear();
        SpriteRenderer* s = sprite("Broken", "Sprites/broken");
        ASSERT_TRUE(s->sprite) << c.what;
        if (c.bytes.empty()) std::filesystem::remove(file);
        std::string why;
        auto d = sdl::Display::offscreen(200, 100, why);
        sdl::Renderer r(d->renderer());
        for (int i = 0; i < 2; ++i) { // one renderer for the run, as in the game
            r.draw(world());
            ASSERT_TRUE(r.savePng(assets.file("frame.png")));
            Picture p = Picture::load(assets.file("frame.png"));
            int magenta = 0;
            for (int y = 40; y < 60; ++y)
                for (int x = 90; x < 110; ++x)
                    magenta += p.pixel(x, y) == 0xffff00ffu;
            EXPECT_GT(magenta, 50) << c.what << ": no placeholder where the sprite is";
            EXPECT_EQ(p.pixel(5, 5), 0xff000000u) << c.what; // and only there
        }
        int said = 0;
        for (const std::string& l : world().log().lines())
            said += l.rfind(file + ": ", 0) == 0 && l.find("placeholder") != std::string::npos;
        EXPECT_EQ(said, 1) << c.what;
        s->object().setActive(false);
    }
}

TEST_F(RenderTest, TrailsFollowOnScaledTimeAndFade) {
    Object* o = world().create("Mover");
    auto* t = o->add<TrailRenderer>();
    t->time = 0.1f;
    t->startWidth = 0.5f;
    for (int i = 0; i < 10; ++i) {
        o->localPosition = {static_cast<float>(i) * 0.2f, 0, 0};
        h->step(1, 0.02f);
    }
    // Only the last 0.1 seconds remain: six points at most.
    ASSERT_GE(t->points().size(), 5u);
    EXPECT_LE(t->points().size(), 6u);
    EXPECT_FLOAT_EQ(t->points().back().position.x, 1.8f);
    EXPECT_NEAR(t->age(t->points().front()), 1, 0.01f);
    EXPECT_FLOAT_EQ(t->age(t->points().back()), 0);
    EXPECT_GT(draw().distinctColours(), 1);

    world().time().timeScale = 0;
    size_t held = t->points().size();
    o->localPosition = {5, 0, 0};
    h->step(10, 0.02f);
    EXPECT_EQ(t->points().size(), held + 1);

    o->setActive(false);
    EXPECT_TRUE(t->points().empty());
}
