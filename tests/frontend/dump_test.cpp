#include "engine/app/dump.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include <fstream>
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Pointing : Behaviour {
    Ref<Object> target;
    float speed = 0.3f;
    std::string label = "标签";
    int hidden = 5; // not registered: not dumped
};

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
    level->add<Pointing>();
    w.prefs().setInt("maxOpenLevel", 3);
    w.prefs().setFloat("volume", 0.5f);
    w.prefs().setString("lan", "CHS");
    w.audio().playMusic(clip("Sound/BGM/main"));
    w.audio().setMusicVolume(0.25f);
    for (int i = 0; i < 205; ++i)
        w.audio().playEffect(clip("Sound/Effect/click" + std::to_string(i % 4 + 1)));
    w.time().timeScale = 0.5f;
    h.step(3);

    auto d = sdl::dumpWorld(w);
    EXPECT_EQ(d["frame"], 3);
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
    auto& po = d["objects"][1];
    EXPECT_EQ(po["name"], "Player");
    EXPECT_EQ(po["tag"], "Player");
    EXPECT_EQ(po["layer"], "Player");
    EXPECT_EQ(po["active"], true);
    EXPECT_EQ(po["position"], nlohmann::ordered_json::parse("[2, 2, 3]"));
    EXPECT_EQ(po["rotation"], 90);
    EXPECT_EQ(po["scale"], nlohmann::ordered_json::parse("[2, 2, 1]"));
    auto& fields = po["behaviours"]["Pointing"];
    EXPECT_EQ(fields["target"], "Level/Player/Hidden");
    EXPECT_EQ(fields["speed"], 0.3); // printed at float precision
    EXPECT_EQ(fields["label"], "标签");
    EXPECT_EQ(fields["enabled"], true);
    EXPECT_FALSE(fields.contains("hidden"));
    EXPECT_EQ(d["objects"][2]["active"], false);
    EXPECT_TRUE(d["objects"][0]["behaviours"]["Pointing"]["target"].is_null());

    // A destroyed target reads as null.
    w.destroy(hidden);
    h.step();
    EXPECT_TRUE(sdl::dumpWorld(w)["objects"][1]["behaviours"]["Pointing"]["target"].is_null());
}

TEST(Dump, BadBytesInNamesOrStoredStringsDoNotLoseTheDump) {
    Harness h;
    h.world().create("bad\xff name");
    h.world().prefs().setString("lan", "C\xfeS");
    std::string file = ::testing::TempDir() + "bad_bytes_dump.json";
    ASSERT_TRUE(sdl::writeDump(h.world(), file));
    std::ifstream in(file);
    Json j = Json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["objects"].size(), 1u);
}
