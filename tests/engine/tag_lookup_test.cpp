/*
 * Checks that finding an object by tag is both cheap and up to date. Cost is measured by reading
 * the world's running visit counter before and after the work and comparing the difference with a
 * bound. Freshness is checked by asking once, changing the world and asking again, where the
 * second answer must match the one the change returns.
 */
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <functional>
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Asks for the player when it is created, as a piece of food does.
struct Seeker : Behaviour {
    Object* player = nullptr;
    void onCreated() override { player = scene().findWithTag("Player"); }
};
// The comma expression registers the type while statics are initialised, before the tests run, and
// the bool exists to give that call a place.
[[maybe_unused]] const bool kSeekerKnown = (Registry::get().add<Seeker>("Seeker"), true);

// `pieces` seekers, then the player last, all woken in one activation. Returns the objects the
// tag look-ups visited.
uint64_t wakeSeekers(int pieces) {
    Harness h;
    Object* level = h.world().create("Level");
    // Switched off while it is filled, so no seeker looks for the player before the player exists
    // and has its tag.
    level->setActive(false);
    std::vector<Seeker*> seekers;
    for (int i = 0; i < pieces; ++i)
        seekers.push_back(h.world().create("Food", level)->add<Seeker>());
    Object* player = h.world().create("Player", level);
    player->tag = "Player";
    uint64_t before = h.world().tagLookUpVisits();
    level->setActive(true);
    for (Seeker* s : seekers)
        EXPECT_EQ(s->player, player);
    return h.world().tagLookUpVisits() - before;
}
} // namespace

TEST(TagLookUp, StopsAtTheFirstMatch) {
    Harness h;
    Object* first = h.world().create("First");
    first->tag = "Player";
    for (int i = 0; i < 100; ++i)
        h.world().create("Other")->tag = "Player";
    uint64_t before = h.world().tagLookUpVisits();
    // All 101 objects carry the tag, so a count of 1 shows the walk ended at the first.
    EXPECT_EQ(h.world().findWithTag("Player"), first);
    EXPECT_EQ(h.world().tagLookUpVisits() - before, 1u);
}

TEST(TagLookUp, ALookUpPerObjectCostsTheTreeOnceNotOncePerObject) {
    // Each seeker walking past all the others would visit about pieces² objects.
    for (int pieces : {500, 2000}) {
        SCOPED_TRACE(pieces);
        // The level holds pieces + 2 objects, so the bound allows about two walks of it: 1,010
        // visits for 500 pieces, where a walk per seeker would take about 250,000.
        EXPECT_LE(wakeSeekers(pieces), static_cast<uint64_t>(2 * pieces + 10));
    }
}

TEST(TagLookUp, AKeptAnswerGivesWayToEveryChange) {
    struct Case {
        const char* what;
        std::function<Object*(World&, Object* a, Object* b)> change; // returns the new answer
    };
    const Case cases[] = {
        {"the first loses its tag",
         [](World&, Object* a, Object* b) {
             a->tag = "Untagged";
             return b;
         }},
        {"the first is switched off",
         [](World&, Object* a, Object* b) {
             a->setActive(false);
             return b;
         }},
        {"the first is destroyed",
         [](World& w, Object* a, Object* b) {
             w.destroy(a);
             w.frame(1.0f / 60);
             return b;
         }},
        {"an earlier object takes the tag",
         [](World& w, Object*, Object*) {
             Object* early = w.roots().front().get();
             early->tag = "Player";
             return early;
         }},
        {"a new one comes first",
         [](World& w, Object*, Object*) {
             // Made last but placed under the first root, ahead of A: position in the tree
             // decides, not age.
             Object* c = w.create("C", w.roots().front().get());
             c->tag = "Player";
             return c;
         }},
        {"none is left",
         [](World&, Object* a, Object* b) -> Object* {
             a->tag = "Untagged";
             b->setActive(false);
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // An untagged root ahead of A, which two of the cases tag or give a child.
        h.world().create("Start");
        Object* a = h.world().create("A");
        Object* b = h.world().create("B");
        a->tag = b->tag = "Player";
        // This first look-up also gives the world an answer to keep, which the change must then
        // displace.
        ASSERT_EQ(h.world().findWithTag("Player"), a);
        Object* expected = c.change(h.world(), a, b);
        EXPECT_EQ(h.world().findWithTag("Player"), expected);
    }
}
