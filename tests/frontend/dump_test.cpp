/*
 * Builds small worlds by code, runs them a few frames through a Harness, turns them into JSON with
 * dumpWorld or writeDump, and checks the result against values worked out by hand. The first test
 * covers global state, the object tree and behaviour fields; the second covers text that is not
 * valid UTF-8; the third covers where each drawn thing lands on the screen. Objects are found in
 * the JSON by index or by name, so the order of the create calls matters in the first test and
 * unique names matter in the last.
 */
#include "engine/app/dump.h"
#include "engine/app/dump_json.h"
#include "engine/assets/field_json.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace eng;

namespace {
// Stands in for a game's behaviour, with one field each of reference, number and non-ASCII text,
// so that the three ways of writing a value are checked together.
struct Pointing : Behaviour {
    Ref<Object> target;
    float speed = 0.3f;
    std::string label = "标签";
    int hidden = 5; // not registered: not dumped
};

// Only the path is set and no sound file is needed, because the dump names a clip by its path.
std::shared_ptr<AudioClip> clip(const std::string& path) {
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    return c;
}
} // namespace

TEST(Dump, HoldsTheRunsState) {
    Registry::get()
        .add<Pointing>("Pointing")
        .field("target", &Pointing::target)
        .field("speed", &Pointing::speed)
        .field("label", &Pointing::label);
    // Naming layer 9 is what lets the dump show "Player" for the object's layer instead of a
    // number.
    Layers::define(9, "Player");
    Harness h;
    World& w = h.world();
    Object* level = w.create("Level");
    level->localPosition = {1, 2, 3};
    Object* player = w.create("Player", level);
    player->tag = "Player";
    player->layer = 9;
    player->localPosition = {1, 0, 0};
    player->localRotation = 90;
    player->localScale = {2, 2, 1};
    Object* hidden = w.create("Hidden", player);
    hidden->setActive(false);
    w.create("Other");
    auto* p = player->add<Pointing>();
    p->target = Ref<Object>(hidden);
    // This second Pointing keeps its target unset, for the check that an unassigned reference is
    // written as null.
    level->add<Pointing>();
    w.prefs().setInt("maxOpenLevel", 3);
    w.prefs().setFloat("volume", 0.5f);
    w.prefs().setString("lan", "CHS");
    w.audio().playMusic(clip("Sound/BGM/main"));
    w.audio().setMusicVolume(0.25f);
    // Five more than the 200 effects the dump is expected to list. The names cycle through click1
    // to click4, so the ends show which were dropped: the oldest one kept is i = 5, giving 5 % 4 +
    // 1 = 2, and the newest is i = 204, giving click1.
    for (int i = 0; i < 205; ++i)
        w.audio().playEffect(clip("Sound/Effect/click" + std::to_string(i % 4 + 1)));
    w.time().timeScale = 0.5f;
    h.step(3);

    auto d = sdl::dumpWorld(w);
    // The frame count follows the three steps and is not halved by the time scale of 0.5.
    EXPECT_EQ(d["frame"], 3);
    // Values such as 0.5 and 0.25 are exact in binary, so a float compares equal to the double
    // literal here.
    EXPECT_EQ(d["timeScale"], 0.5);
    EXPECT_EQ(d["prefs"]["maxOpenLevel"], 3);
    EXPECT_EQ(d["prefs"]["volume"], 0.5);
    EXPECT_EQ(d["prefs"]["lan"], "CHS");
    EXPECT_EQ(d["audio"]["music"]["clip"], "Sound/BGM/main");
    EXPECT_EQ(d["audio"]["music"]["playing"], true);
    EXPECT_EQ(d["audio"]["music"]["volume"], 0.25);
    EXPECT_EQ(d["audio"]["effectVolume"], 1.0);
    ASSERT_EQ(d["audio"]["effects"].size(), 200u);
    EXPECT_EQ(d["audio"]["effects"][0], "Sound/Effect/click2"); // the five oldest are gone
    EXPECT_EQ(d["audio"]["effects"][199], "Sound/Effect/click1");

    // Depth first, inactive objects included.
    std::vector<std::string> paths;
    for (auto& o : d["objects"])
        paths.push_back(o["path"]);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Level", "Level/Player", "Level/Player/Hidden", "Other"}));
    // Index 1 is Player, by the order just checked.
    auto& po = d["objects"][1];
    EXPECT_EQ(po["name"], "Player");
    EXPECT_EQ(po["tag"], "Player");
    EXPECT_EQ(po["layer"], "Player");
    EXPECT_EQ(po["active"], true);
    // The position is in world space: Level's (1, 2, 3) plus the local (1, 0, 0). The JSON library
    // compares numbers by value, so a parsed 2 equals a stored 2.0.
    EXPECT_EQ(po["position"], nlohmann::ordered_json::parse("[2, 2, 3]"));
    EXPECT_EQ(po["rotation"], 90);
    EXPECT_EQ(po["scale"], nlohmann::ordered_json::parse("[2, 2, 1]"));
    auto& fields = po["behaviours"]["Pointing"];
    // A reference to an object is written as that object's path from the root.
    EXPECT_EQ(fields["target"], "Level/Player/Hidden");
    // 0.3f widened to double is about 0.300000012 and would not equal 0.3, so this fails if the
    // field is written at double precision.
    EXPECT_EQ(fields["speed"], 0.3); // printed at float precision
    EXPECT_EQ(fields["label"], "标签");
    EXPECT_EQ(fields["enabled"], true);
    EXPECT_FALSE(fields.contains("hidden"));
    EXPECT_EQ(d["objects"][2]["active"], false);
    EXPECT_TRUE(d["objects"][0]["behaviours"]["Pointing"]["target"].is_null());

    // A destroyed target reads as null.
    w.destroy(hidden);
    h.step();
    // Player still has index 1, because the destroyed object came after it in the depth-first
    // order.
    EXPECT_TRUE(sdl::dumpWorld(w)["objects"][1]["behaviours"]["Pointing"]["target"].is_null());
}

// The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's serializer throws on such text by
// default. One bad name or preference must not cost the whole file, so the dump has to be written
// and still parse.
TEST(Dump, BadBytesInNamesOrStoredStringsDoNotLoseTheDump) {
    Harness h;
    h.world().create("bad\xff name");
    h.world().prefs().setString("lan", "C\xfeS");
    std::string file = ::testing::TempDir() + "bad_bytes_dump.json";
    ASSERT_TRUE(sdl::writeDump(h.world(), file));
    std::ifstream in(file);
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // turns into a plain test failure.
    Json j = Json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["objects"].size(), 1u);
}

// On a 1280 × 720 screen the canvas is 2560 × 1440 (scale 0.5) and the camera shows 72 pixels
// a unit: each element's place in window pixels, top left first.
TEST(Dump, GivesEachDrawnElementAndSpriteItsPlaceOnTheScreen) {
    Harness h;
    World& w = h.world();
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    // Makes an image whose anchors both sit at the parent's bottom left corner, so `at` is the
    // box's centre measured up and right from there, and `size` is its full size in canvas units.
    // The object is returned so that the caller can add to it or change it.
    auto box = [&](const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = w.create(name, parent);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        o->add<Image>();
        return o;
    };
    box("Button", canvas, {400, 1200}, {200, 100})->add<Button>();
    box("Locked", canvas, {1000, 1200}, {200, 100})->add<Button>()->interactable = false;
    box("Clear", canvas, {1600, 1200}, {200, 100})->get<Image>()->color.a = 0;
    // Under has the same centre as Over and half its size, so it lies wholly beneath the sibling
    // created after it.
    box("Under", canvas, {400, 400}, {200, 100});
    box("Over", canvas, {400, 400}, {400, 200});
    box("Label", canvas, {1000, 400}, {200, 100})->get<Image>()->raycastTarget = false;
    Object* view = box("View", canvas, {2000, 400}, {200, 200});
    view->add<RectMask>();
    // View covers x 1900 to 2100 on the canvas. Inside is centred at 1900 + 100 = 2000, within the
    // mask; Outside is centred at 1900 + 500 = 2400, beyond it.
    box("Inside", view, {100, 100}, {100, 100});
    box("Outside", view, {500, 100}, {100, 100});
    box("Hidden", canvas, {1600, 800}, {100, 100})->setActive(false);
    Object* eye = w.create("Camera");
    eye->add<Camera>();
    auto art = std::make_shared<Sprite>();
    // Places a sprite of 1 by 2 units with its centre at `at`, turned by `turn` degrees. The
    // renderer is returned so that the caller can change its colour.
    auto sprite = [&](const std::string& name, Vec3 at, float turn) {
        Object* o = w.create(name);
        o->localPosition = at;
        o->localRotation = turn;
        auto* s = o->add<SpriteRenderer>();
        s->sprite = art;
        s->size = {1, 2};
        return s;
    };
    sprite("Upright", {2, 1, 0}, 0);
    sprite("Turned", {-2, -1, 0}, 90);
    sprite("Gone", {40, 0, 0}, 0);
    sprite("Faded", {0, 0, 0}, 0)->color.a = 0;
    h.step();

    auto d = sdl::dumpWorld(w);
    std::map<std::string, Json> at;
    for (auto& o : d["objects"])
        if (o.contains("screen")) at[o["name"]] = o["screen"];
    // What is expected of one object. `rect` is left, top, width and height in window pixels, and
    // the two flags are independent: Clear takes input without being seen, while Under is seen but
    // takes none.
    struct Case {
        const char* name;
        std::vector<float> rect;
        bool visible, input;
    };
    // Button's centre (400, 1200) becomes x = 400 × 0.5 = 200 and y = (1440 - 1200) × 0.5 = 120,
    // and its 100 × 50 size puts the corner at (150, 95). Upright's centre is x = 640 + 2 × 72 =
    // 784 and y = 360 - 72 = 288, so its corner is (748, 216). Turned swaps width and height
    // because of its quarter turn. Gone and Hidden still report a rectangle although neither can
    // be seen.
    const Case cases[] = {
        {"Button", {150, 95, 100, 50}, true, true},
        {"Locked", {450, 95, 100, 50}, true, false},
        {"Clear", {750, 95, 100, 50}, false, true},
        {"Under", {150, 495, 100, 50}, true, false},
        {"Over", {100, 470, 200, 100}, true, true},
        {"Label", {450, 495, 100, 50}, true, false},
        {"Inside", {975, 495, 50, 50}, true, true},
        {"Outside", {1175, 495, 50, 50}, false, false},
        {"Hidden", {775, 295, 50, 50}, false, false},
        {"Upright", {748, 216, 72, 144}, true, false},
        {"Turned", {424, 396, 144, 72}, true, false},
        {"Gone", {3484, 288, 72, 144}, false, false},
        {"Faded", {604, 288, 72, 144}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first because indexing the map with a missing name would insert an empty entry.
        ASSERT_TRUE(at.count(c.name));
        const Json& s = at[c.name];
        ASSERT_EQ(s["rect"].size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(s["rect"][i].get<float>(), c.rect[i], 0.01f) << i;
        EXPECT_EQ(s["visible"], c.visible);
        EXPECT_EQ(s["input"], c.input);
    }
    // Objects that draw nothing have no place.
    for (auto& o : d["objects"])
        if (o["name"] == "Canvas" || o["name"] == "Camera") {
            EXPECT_FALSE(o.contains("screen"));
        }
}
