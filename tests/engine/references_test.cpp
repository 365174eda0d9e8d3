#include "engine/base/clone.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {

struct Marker : Behaviour {};
[[maybe_unused]] const bool kMarkerKnown = (Registry::get().add<Marker>("RefMarker"), true);

// Keeps a count that is not a field; copyable, so a clone keeps it.
struct Counter : Behaviour {
    int hits = 0;
    Ref<Object> target;
    static void describe(TypeBuilder<Counter>& t) {
        t.field("target", &Counter::target).copyable();
    }
};
[[maybe_unused]] const bool kCounterKnown = (Registry::get().add<Counter>("CloneCounter"), true);

// Keeps a count that is not a field and says nothing about copies.
struct Sealed : Behaviour {
    int hits = 0;
};
[[maybe_unused]] const bool kSealedKnown = (Registry::get().add<Sealed>("CloneSealed"), true);

struct NeverRegistered : Behaviour {};

} // namespace

TEST(References, EveryHandleReadsAbsentOnceItsTargetIsDestroyed) {
    Harness h;
    Object* root = h.world().create("Root");
    Object* child = h.world().create("Child", root);
    auto* marker = child->add<Marker>();
    // Handles the engine gives out that hold the memory, and the weak ones.
    std::shared_ptr<Object> heldRoot = h.world().roots().back();
    std::shared_ptr<Object> heldChild = root->children().front();
    std::shared_ptr<Behaviour> heldMarker = child->behaviours().front();
    Ref<Object> rootRef(root), childRef(child);
    Ref<Behaviour> behaviourRef(marker);
    Ref<Marker> markerRef(marker);
    h.world().destroy(root);
    EXPECT_TRUE(rootRef && childRef && behaviourRef && markerRef); // until the frame ends
    h.step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(behaviourRef);
    EXPECT_FALSE(markerRef);
    EXPECT_TRUE(heldChild->destroyed());
    EXPECT_TRUE(heldMarker->destroyed());
    // A reference made afterwards from the held memory is absent as well.
    EXPECT_FALSE(Ref<Object>(heldRoot.get()));
    EXPECT_FALSE(Ref<Marker>(static_cast<Marker*>(heldMarker.get())));
    EXPECT_EQ(h.world().findObjectOfType<Marker>(true), nullptr);
}

TEST(References, ABehaviourDestroyedAloneReadsAbsentAndItsObjectStays) {
    Harness h;
    Object* o = h.world().create("A");
    auto* marker = o->add<Marker>();
    std::shared_ptr<Behaviour> held = o->behaviours().front();
    Ref<Marker> ref(marker);
    h.world().destroy(marker);
    h.world().destroy(marker); // twice: removed once
    h.step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(held->destroyed());
    EXPECT_TRUE(Ref<Object>(o));
    EXPECT_TRUE(o->behaviours().empty());
}

TEST(Clone, ACopyableBehaviourThatHasRunIsCopiedWhole) {
    Harness h;
    Object* o = h.world().create("A");
    Object* inner = h.world().create("Inner", o);
    auto* c = o->add<Counter>();
    c->hits = 7;
    c->target = inner;
    Object* copy = h.world().instantiate(*o);
    auto* cc = copy->get<Counter>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->hits, 7);
    EXPECT_EQ(cc->target.get(), copy->find("Inner")); // into the copy, not the original
    EXPECT_TRUE(cc->activeAndEnabled());
}

TEST(Clone, ABehaviourThatHasRunAndCannotBeCopiedWholeIsRefusedByName) {
    Harness h;
    Object* o = h.world().create("A");
    o->add<Sealed>()->hits = 3;
    try {
        h.world().instantiate(*o);
        ADD_FAILURE() << "cloned";
    } catch (const CloneError& e) {
        EXPECT_NE(std::string(e.what()).find("CloneSealed"), std::string::npos) << e.what();
    }
    size_t roots = h.world().roots().size();
    EXPECT_EQ(roots, 1u); // nothing half-made was left behind
}

TEST(Clone, ABehaviourThatHasNotRunIsItsFields) {
    Harness h;
    Object* o = h.world().create("A");
    o->setActive(false); // its behaviours wait to be created
    o->add<Sealed>()->hits = 3;
    Object* copy = h.world().instantiate(*o);
    ASSERT_NE(copy->get<Sealed>(), nullptr);
    EXPECT_EQ(copy->get<Sealed>()->hits, 0);
}

TEST(Registry, ATypeNeverRegisteredIsAnErrorThatNamesIt) {
    Harness h;
    Object* o = h.world().create("A");
    try {
        o->add<NeverRegistered>();
        ADD_FAILURE() << "added";
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("NeverRegistered"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(o->behaviours().empty());
}

TEST(Registry, ANameBelongsToOneType) {
    EXPECT_THROW(Registry::get().add<Sealed>("RefMarker"), RegistryError);
    EXPECT_THROW(Registry::get().add<Marker>("AnotherMarker"), RegistryError);
    // The same type under its own name again starts its description over, harmlessly.
    Registry::get().add<Marker>("RefMarker");
    EXPECT_EQ(&Registry::get().of<Marker>(), Registry::get().find("RefMarker"));
}

TEST(WorldLifetime, WorldsMayGoInAnyOrderAndTheCurrentOneIsAlwaysAlive) {
    auto first = std::make_unique<Harness>();
    auto second = std::make_unique<Harness>(); // made before the first goes, as a test does
    EXPECT_EQ(&World::current(), &second->world());
    first.reset();
    ASSERT_TRUE(World::exists());
    EXPECT_EQ(&World::current(), &second->world());
    second->step(); // sequences and awaitables read the live world's clock
    auto third = std::make_unique<Harness>();
    second.reset(); // not the current one: the current one stays
    EXPECT_EQ(&World::current(), &third->world());
    third.reset();
    EXPECT_FALSE(World::exists());
}
