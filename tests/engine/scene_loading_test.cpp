/*
 * Loads scenes from the test data into a harness world and checks which roots result, when a
 * switch takes effect and which objects outlive it. Probes in those scenes append their id and
 * hook to one list shared by the whole process, so a test can ask about an object even after it is
 * gone. The fixture registers the probe type once, before any of its tests loads a scene, and
 * empties the list ahead of each test.
 */
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
std::vector<std::string>& hooks() {
    static std::vector<std::string> v;
    return v;
}

// The id is a registered field, so a probe loaded with id "title" leaves "title:created" in the
// list.
struct SceneProbe : Behaviour {
    std::string id;
    Ref<Object> partner;
    void onCreated() override { hooks().push_back(id + ":created"); }
    void onDestroyed() override { hooks().push_back(id + ":destroyed"); }
};

struct Scenes : ::testing::Test {
    static void SetUpTestSuite() {
        Registry::get()
            .add<SceneProbe>("SceneProbe")
            .field("id", &SceneProbe::id)
            .field("partner", &SceneProbe::partner);
    }
    void SetUp() override { hooks().clear(); }
    // GD_TEST_DATA has to expand to a string literal, because the path is made by joining adjacent
    // literals.
    static WorldConfig config() {
        WorldConfig c = Harness::defaults();
        c.assetRoot = GD_TEST_DATA "/io";
        return c;
    }
    // Keeps the world's order, so comparing the result checks the order of the roots as well as
    // their names.
    static std::vector<std::string> rootNames(const World& w) {
        std::vector<std::string> out;
        for (auto& r : w.roots())
            out.push_back(r->name);
        return out;
    }
    static bool has(const std::string& hook) {
        return std::find(hooks().begin(), hooks().end(), hook) != hooks().end();
    }
};
} // namespace

TEST_F(Scenes, TheRootsChildrenBecomeTheScenesRoots) {
    Harness h(config());
    // No step runs before the checks: asked for between frames, the switch is complete when the
    // call returns.
    h.world().loadScene("Main");
    EXPECT_EQ(h.world().sceneName(), "Main");
    EXPECT_EQ(rootNames(h.world()), (std::vector<std::string>{"Menu", "Manager"}));
    Object* manager = h.world().findWithTag("GameController");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->name, "Manager");
    EXPECT_TRUE(manager->inWorld());
    EXPECT_FLOAT_EQ(manager->position().y, 2);

    // References inside one root point into the scene, not into the loaded file.
    Object* title = h.world().find("Menu/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->get<SceneProbe>()->partner.get(), title->parent()->find("Panel"));
    EXPECT_TRUE(title->get<SceneProbe>()->partner->inWorld());
    // And so do references from one root to another.
    EXPECT_EQ(manager->get<SceneProbe>()->partner.get(), title);
    // An inactive object is in the scene but has not been created.
    EXPECT_FALSE(has("panel:created"));
    EXPECT_TRUE(has("title:created"));
    EXPECT_TRUE(has("manager:created"));
}

TEST_F(Scenes, ActivationWaitsUntilAllowed) {
    Harness h(config());
    h.world().loadScene("Boot");
    // A Ref rather than a raw pointer, so it can still be tested after the switch has destroyed
    // the object.
    Ref<Object> splash = h.world().findByName("Splash");
    ASSERT_TRUE(splash);

    auto load = h.world().loadSceneAsync("Main");
    h.step(5);
    EXPECT_TRUE(load->loaded);
    EXPECT_FALSE(load->isDone);
    // Progress rests at 0.9 while the scene is loaded but held back, and reaches 1 with
    // activation.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(h.world().sceneName(), "Boot");
    EXPECT_TRUE(splash);
    EXPECT_EQ(h.world().findByName("Menu"), nullptr);
    EXPECT_FALSE(has("title:created"));

    load->allowActivation = true;
    h.step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(h.world().sceneName(), "Main");
    EXPECT_FALSE(splash);
    EXPECT_TRUE(has("splash:destroyed"));
    EXPECT_TRUE(has("loader:destroyed"));
    EXPECT_EQ(rootNames(h.world()), (std::vector<std::string>{"Menu", "Manager"}));
}

TEST_F(Scenes, PersistentObjectsSurviveTheSwitch) {
    Harness h(config());
    h.world().loadScene("Boot");
    Object* keeper = h.world().create("Keeper");
    auto* probe = h.world().create("Music", keeper)->add<SceneProbe>();
    probe->id = "music";
    h.world().markPersistent(&probe->object()); // keeps the whole root it belongs to
    // Made by code and not marked, so it goes at the switch although it did not come from the
    // scene file.
    Ref<Object> scripted = h.world().create("Scripted");

    h.world().loadScene("Main");
    h.step();
    h.world().loadScene("Boot"); // and again: persistence is not used up by one switch
    h.step();
    EXPECT_FALSE(scripted);
    EXPECT_FALSE(has("music:destroyed"));
    EXPECT_TRUE(has("manager:destroyed"));
    // Compares addresses: the very same object has to survive both switches, not a copy of it.
    ASSERT_EQ(h.world().find("Keeper/Music"), &probe->object());
    // Keeper comes first because it stayed while the roots around it were replaced.
    EXPECT_EQ(rootNames(h.world()), (std::vector<std::string>{"Keeper", "Splash", "Loader"}));
}

TEST_F(Scenes, AMissingSceneIsLogged) {
    Harness h(config());
    h.world().loadScene("Main");
    h.world().loadScene("Nowhere");
    EXPECT_TRUE(h.logged("Scene 'Nowhere' couldn't be loaded."));
    // The running scene stays rather than leaving the player with nothing.
    EXPECT_EQ(h.world().sceneName(), "Main");
    EXPECT_EQ(rootNames(h.world()), (std::vector<std::string>{"Menu", "Manager"}));
}

TEST_F(Scenes, ASwitchAskedForDuringAFrameWaitsForTheNext) {
    struct Switcher : Behaviour {
        int ticks = 0;
        void tick() override {
            // Asks on the first tick only, so a single request is under test.
            if (++ticks == 1) world().loadScene("Main");
        }
    };
    // Has to come before add<Switcher>(), which throws for a type that was never registered.
    Registry::get().add<Switcher>("SceneSwitcher");
    Harness h(config());
    h.world().loadScene("Boot");
    // The old scene stays under the running phase; the switch comes at the next frame.
    h.world().create("First")->add<Switcher>();
    h.step();
    EXPECT_EQ(h.world().sceneName(), "Boot");
    EXPECT_TRUE(h.world().findByName("Splash"));
    h.step();
    EXPECT_EQ(h.world().sceneName(), "Main");
    EXPECT_EQ(h.world().findByName("Splash"), nullptr);
}
