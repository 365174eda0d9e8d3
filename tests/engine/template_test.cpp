/*
 * Loads templates from JSON files, clones them into a world and checks the result, from copied
 * references and overrides to the messages given for bad input. The tests share one behaviour
 * whose fields are registered by name, since files, error messages and dumps refer to fields that
 * way. A failed load returns null and leaves its reason in the loader's last error, while the
 * reader used directly throws. The last two tests build their own input to sit just inside and
 * just outside the depth and object limits.
 */
#include "engine/assets/template_reader.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include "io_temp_dir.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Pointer : Behaviour {
    Ref<Object> target;
    float speed = 1;
    Color tint;
    // Tells a template, where it must stay 0, from a clone, where it must be 1.
    int created = 0;
    void onCreated() override { ++created; }
};

struct Fixture : ::testing::Test {
    // Runs once, before the suite's first test, so the type and its field names are known by the
    // time a template is read.
    static void SetUpTestSuite() {
        Registry::get()
            .add<Pointer>("Pointer")
            .field("target", &Pointer::target)
            .field("speed", &Pointer::speed)
            .field("tint", &Pointer::tint);
    }
    WorldConfig config() {
        WorldConfig c = Harness::defaults();
        c.assetRoot = GD_TEST_DATA;
        return c;
    }
};
} // namespace

TEST_F(Fixture, CloneRemapsInternalReferencesAndKeepsTemplateInert) {
    Harness h(config());
    auto t = h.world().assets().load<Template>("Templates/Orbit");
    ASSERT_TRUE(t);
    auto* proto = t->root->get<Pointer>();
    EXPECT_EQ(proto->created, 0); // templates never run
    EXPECT_FLOAT_EQ(proto->tint.g, 128 / 255.0f);

    Object* clone = h.world().instantiate(*t);
    EXPECT_EQ(clone->name, "Orbit(Clone)");
    auto* p = clone->get<Pointer>();
    EXPECT_EQ(p->created, 1); // ran inside the clone call
    // The reference must lead to the clone's own core. The next check rules out a plain copy of
    // the pointer, which would still lead into the template.
    EXPECT_EQ(p->target.get(), clone->find("Hole/Core"));
    EXPECT_NE(p->target.get(), proto->target.get());
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_NEAR(clone->find("Hole")->position().y, 2, 1e-5);

    // A change made to the loaded template shows in later clones.
    proto->speed = 7;
    // Passes only if loading by path gives the template already in memory; reading the file again
    // would bring back 2.5.
    EXPECT_FLOAT_EQ(h.world().instantiate("Templates/Orbit")->get<Pointer>()->speed, 7);
    proto->speed = 2.5f;
}

TEST_F(Fixture, IncludesWithOverrides) {
    Harness h(config());
    Object* o = h.world().instantiate("Templates/TwoOrbits");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->get<Pointer>()->target.get(), o->find("Second/Hole"));
    // The override belongs to one included copy: Second gets 9 while First, made from the same
    // template, keeps 2.5.
    EXPECT_FLOAT_EQ(o->find("Second")->get<Pointer>()->speed, 9);
    EXPECT_FLOAT_EQ(o->find("First")->get<Pointer>()->speed, 2.5f);
    // find must return objects that are switched off too, or this line would have nothing to ask.
    EXPECT_FALSE(o->find("Second/Hole/Core")->activeSelf());
    // The included copy's own reference points into that copy.
    EXPECT_EQ(o->find("Second")->get<Pointer>()->target.get(), o->find("Second/Hole/Core"));
}

TEST_F(Fixture, BadTemplatesFailWithOneClearMessage) {
    struct Case {
        const char* path;
        const char* expect;
    };
    const Case cases[] = {
        {"Broken/UnknownBehaviour", "object \"X\": unknown behaviour \"NoSuchThing\""},
        {"Broken/UnknownField", "object \"X/Y\": unknown field \"sped\" of Pointer"},
        {"Broken/WrongType", "expects a number"},
        {"Broken/Dangling", "refers to \"Nowhere\", which does not exist"},
        {"Broken/Cycle", "includes itself"},
        {"Broken/NotJson", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A new harness per case, so an error left by one case cannot satisfy the next.
        Harness h(config());
        EXPECT_EQ(h.world().assets().load<Template>(c.path), nullptr) << c.path;
        const std::string& err = h.world().assets().lastError();
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.path << ": " << err;
        EXPECT_NE(err.find(std::string(c.path) + ".json"), std::string::npos) << err;
    }
}

TEST_F(Fixture, AssetPathsMayNotLeaveTheRoot) {
    Harness h(config());
    // "Templates/../../x" starts inside the root: the first ".." returns to it and the second
    // leaves it, so looking at the start of a path is not enough.
    for (const char* p : {"../data/Templates/Orbit", "/etc/passwd", "Templates/../../x", ""})
        EXPECT_EQ(h.world().assets().load<Template>(p), nullptr) << p;
    EXPECT_EQ(h.world().assets().load<Sprite>("Missing/Sprite"), nullptr);
}

TEST_F(Fixture, DumpShowsFieldsByName) {
    Harness h(config());
    Object* o = h.world().instantiate("Templates/Orbit");
    Json d = dumpFields(*o->get<Pointer>());
    // A reference is dumped as the path to its object, starting with the name of the root.
    EXPECT_EQ(d["target"], "Orbit(Clone)/Hole/Core");
    EXPECT_FLOAT_EQ(d["speed"].get<float>(), 2.5f);
    // Destroying Hole takes its child Core along, so after the step the reference must read as
    // null and not as the old path.
    h.world().destroy(o->find("Hole"));
    h.step();
    EXPECT_TRUE(dumpFields(*o->get<Pointer>())["target"].is_null());
}

TEST_F(Fixture, NestingBeyondASaneDepthIsRefused) {
    // Gives depth + 1 objects in a chain, as the innermost {} counts too. So kMaxDepth - 1 makes
    // exactly kMaxDepth levels, which is accepted, and kMaxDepth makes one too many.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i)
            s += R"({"name": "N", "children": [)";
        s += "{}";
        for (int i = 0; i < depth; ++i)
            s += "]}";
        return Json::parse(s);
    };
    Harness h(config());
    TemplateReader reader(h.world().assets());
    EXPECT_TRUE(reader.build(nested(TemplateReader::kMaxDepth - 1), "Deep.json", "Deep"));
    // 20,000 levels used to overflow the stack.
    for (int depth : {TemplateReader::kMaxDepth, 20000}) {
        try {
            reader.build(nested(depth), "Deep.json", "Deep");
            // Reached only when build returns without throwing.
            ADD_FAILURE() << "accepted a depth of " << depth;
        } catch (const LoadError& e) {
            std::string what = e.what();
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the text.
            EXPECT_EQ(what.rfind("Deep.json: object \"N/N/N/", 0), 0u) << what;
            EXPECT_NE(what.find("nested more than 100 deep"), std::string::npos) << what;
            // Written in full, the path of 20,000 levels would take about 40,000 characters, so
            // the message has to shorten it.
            EXPECT_LT(what.size(), 400u);
        }
    }
}

TEST_F(Fixture, ATemplateMayNotExpandPastItsObjectLimit) {
    // Each of T1..T7 holds ten copies of the one before: T4 has 11,111 objects, T5 111,111.
    TempDir root;
    writeText(root / "Templates/T0.json", R"({"name": "Leaf"})");
    for (int k = 1; k <= 7; ++k) {
        Json t = {{"name", "T" + std::to_string(k)}, {"children", Json::array()}};
        for (int i = 0; i < 10; ++i)
            t["children"].push_back({{"include", "Templates/T" + std::to_string(k - 1)}});
        writeText(root / ("Templates/T" + std::to_string(k) + ".json"), t.dump());
    }
    Json wide = {{"name", "Wide"}, {"children", Json::array()}};
    for (size_t i = 0; i < TemplateReader::kMaxObjects; ++i)
        wide["children"].push_back(Json::object());
    writeText(root / "Templates/Wide.json", wide.dump());

    WorldConfig c = config();
    // The folder is declared before the harness, so it outlives the loader that reads from it.
    c.assetRoot = root.str();
    Harness h(c);
    AssetLoader& assets = h.world().assets();
    ASSERT_TRUE(assets.load<Template>("Templates/T4"));
    // An empty error after a good load means the messages checked below come from the refused
    // ones.
    EXPECT_TRUE(assets.lastError().empty()) << assets.lastError();
    const std::string tooMany = "expands to more than 100000 objects";
    ASSERT_FALSE(assets.load<Template>("Templates/T5"));
    // The error names the file that was asked for, though the objects over the limit come from the
    // files it includes.
    EXPECT_EQ(assets.lastError().rfind(root / "Templates/T5.json", 0), 0u) << assets.lastError();
    EXPECT_NE(assets.lastError().find(tooMany), std::string::npos) << assets.lastError();
    EXPECT_FALSE(assets.load<Template>("Templates/T7")); // a million, refused as fast
    EXPECT_NE(assets.lastError().find(tooMany), std::string::npos) << assets.lastError();
    EXPECT_FALSE(assets.load<Template>("Templates/Wide")); // one more than the limit, with its root
    EXPECT_NE(assets.lastError().find(tooMany), std::string::npos) << assets.lastError();
}
