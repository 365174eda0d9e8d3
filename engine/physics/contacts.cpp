#include "engine/base/object.h"
#include "engine/physics/simulation.h"
#include <algorithm>

// Contact bookkeeping. After each step the touching pairs of colliders are read from Box2D's
// contact list and compared with those of the step before: new pairs begin, lasting pairs
// stay, missing pairs end. A step's calls go out after Box2D has finished, ends first, then
// begins, then stays, each group in collider order; nothing touches Box2D while they run.

namespace eng {

uint64_t Simulation::key(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
}

bool Simulation::triggerPair(int a, int b) const {
    return colliders_[a].trigger || colliders_[b].trigger;
}

Simulation::Contact Simulation::contact(Contact::Kind kind, int a, int b) const {
    const ColliderSlot& ca = colliders_[a];
    const ColliderSlot& cb = colliders_[b];
    return Contact{kind, a, b, ca.objectRef, ca.owner, cb.objectRef, cb.owner};
}

void Simulation::collectContacts() {
    nextPairs_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
        if (c->IsTouching())
            nextPairs_.push_back(key(slotOf(c->GetFixtureA()), slotOf(c->GetFixtureB())));
    std::sort(nextPairs_.begin(), nextPairs_.end());
    nextPairs_.erase(std::unique(nextPairs_.begin(), nextPairs_.end()), nextPairs_.end());

    using Kind = Contact::Kind;
    auto split = [](uint64_t k) {
        return std::pair{static_cast<int>(k >> 32), static_cast<int>(k & 0xffffffffu)};
    };
    begins_.clear();
    stays_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < nextPairs_.size()) {
        bool ended = j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j]);
        bool began = !ended && (i == pairs_.size() || nextPairs_[j] < pairs_[i]);
        auto [a, b] = split(ended ? pairs_[i] : nextPairs_[j]);
        bool trigger = triggerPair(a, b);
        if (ended) {
            --colliders_[a].pairs;
            --colliders_[b].pairs;
            if (trigger) events_.push_back(contact(Kind::TriggerEnd, a, b));
            ++i;
        } else if (began) {
            ++colliders_[a].pairs;
            ++colliders_[b].pairs;
            begins_.push_back(contact(trigger ? Kind::TriggerBegin : Kind::CollisionBegin, a, b));
            ++j;
        } else {
            if (trigger) stays_.push_back(contact(Kind::TriggerStay, a, b));
            ++i;
            ++j;
        }
    }
    pairs_.swap(nextPairs_);
    for (Contact& c : begins_)
        events_.push_back(std::move(c));
    for (Contact& c : stays_)
        events_.push_back(std::move(c));
}

// A collider going away ends its overlaps at once: the ends are called before the removal
// returns or, when it happens inside a contact call, right after the calls already queued.
// Calls still queued for its pairs are dropped, and a pair whose begin was never called ends
// without a call, so every receiver hears begins and ends in pairs.
void Simulation::endPairsOf(int collider) {
    if (colliders_[collider].pairs == 0) return;
    std::vector<uint64_t> unheard;
    if (dispatching_) {
        for (size_t i = nextEvent_; i < events_.size();) {
            const Contact& e = events_[i];
            bool mine = e.sa == collider || e.sb == collider;
            if (!mine || e.kind == Contact::Kind::TriggerEnd) {
                ++i;
                continue;
            }
            if (e.kind == Contact::Kind::TriggerBegin) unheard.push_back(key(e.sa, e.sb));
            events_.erase(events_.begin() + static_cast<long>(i));
        }
    }
    size_t kept = 0;
    for (uint64_t k : pairs_) {
        int a = static_cast<int>(k >> 32), b = static_cast<int>(k & 0xffffffffu);
        if (a != collider && b != collider) {
            pairs_[kept++] = k;
            continue;
        }
        --colliders_[a].pairs;
        --colliders_[b].pairs;
        bool heard = std::find(unheard.begin(), unheard.end(), k) == unheard.end();
        if (triggerPair(a, b) && heard) events_.push_back(contact(Contact::Kind::TriggerEnd, a, b));
    }
    pairs_.resize(kept);
}

// Begins and stays go to behaviours that are active and enabled; an end also reaches the
// enabled behaviours of an object that has just been deactivated, since that is what ended it.
void Simulation::deliver(Contact::Kind kind, const Ref<Object>& to, const Ref<Object>& other) {
    using Kind = Contact::Kind;
    for (size_t i = 0;; ++i) {
        Object* o = to.get();
        Object* with = other.get();
        // Checked before every call: a call may deactivate or destroy either side.
        if (!o || !with || o->destroyed() || with->destroyed() || i >= o->behaviours().size())
            return;
        Behaviour& b = *o->behaviours()[i];
        if (kind == Kind::TriggerStay && b.ignoresTriggerStay()) continue;
        if (!b.enabled() || (kind != Kind::TriggerEnd && !b.activeAndEnabled())) continue;
        switch (kind) {
        case Kind::TriggerBegin:
            b.onTriggerBegin(*with);
            break;
        case Kind::TriggerStay:
            b.onTriggerStay(*with);
            break;
        case Kind::TriggerEnd:
            b.onTriggerEnd(*with);
            break;
        case Kind::CollisionBegin:
            b.onCollisionBegin(*with);
            break;
        }
    }
}

void Simulation::dispatch() {
    if (dispatching_) return; // the running loop picks up what was queued
    dispatching_ = true;
    struct Done {
        Simulation& s;
        ~Done() {
            s.events_.clear();
            s.dispatching_ = false;
        }
    } done{*this};
    for (size_t i = 0; i < events_.size(); ++i) {
        nextEvent_ = i + 1;
        Contact c = std::move(events_[i]);
        deliver(c.kind, c.a, c.b);
        if (c.aOwner) deliver(c.kind, c.aOwner, c.b);
        deliver(c.kind, c.b, c.a);
        if (c.bOwner) deliver(c.kind, c.bOwner, c.a);
    }
}

} // namespace eng
