/*
 * Copies a tree in two passes that share one CloneMap. The first goes from parents to children,
 * builds each object with its behaviours and records which copy stands for which original. The
 * second copies the registered fields once that map is complete. The copy is in no scene, so
 * attaching behaviours to it wakes none of them.
 */
#include "engine/base/clone.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include <string>

namespace eng {

namespace {
using Pairs = std::vector<std::pair<Behaviour*, const Behaviour*>>;

std::shared_ptr<Object> copyObjects(const Object& src, CloneMap& map, Pairs& pairs) {
    auto dst = std::make_shared<Object>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->localPosition = src.localPosition;
    dst->localRotation = src.localRotation;
    dst->localScale = src.localScale;
    dst->setActive(src.activeSelf());
    map.objects[&src] = dst.get();
    for (auto& b : src.behaviours()) {
        if (b->created() && !b->type().copyState)
            throw CloneError("cannot clone \"" + src.path() + "\": its " + b->typeName() +
                             " has run and may hold more than its fields");
        std::shared_ptr<Behaviour> nb = b->type().instantiate();
        // Whole state goes first; the field pass later writes over the registered fields, with the
        // map at hand.
        if (b->type().copyState) b->type().copyState(*nb, *b);
        nb->setEnabled(b->enabled());
        map.behaviours[b.get()] = nb.get();
        pairs.emplace_back(nb.get(), b.get());
        dst->attach(std::move(nb));
    }
    return dst;
}
} // namespace

std::shared_ptr<Object> cloneTree(const Object& original) {
    CloneMap map;
    Pairs pairs;
    auto walk = [&](auto& self, const Object& src) -> std::shared_ptr<Object> {
        auto dst = copyObjects(src, map, pairs);
        for (auto& c : src.children())
            dst->attachChild(self(self, *c), dst->children_.size());
        return dst;
    };
    std::shared_ptr<Object> copy = walk(walk, original);
    // A behaviour on the root may refer to an object deep in the tree, which has no copy until the
    // walk ends.
    for (auto& [dst, src] : pairs)
        for (const FieldInfo& f : src->type().fields)
            f.copy(*dst, *src, map);
    return copy;
}

} // namespace eng
