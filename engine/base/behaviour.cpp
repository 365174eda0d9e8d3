#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/world/world.h"

namespace eng {

World& Behaviour::world() const {
    return *object_->world();
}

const std::string& Behaviour::typeName() const {
    return type_->name;
}

bool Behaviour::activeAndEnabled() const {
    return enabled_ && created_ && object_ && object_->activeInScene();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInScene() || !created_) return;
    if (on && !live_) {
        live_ = true;
        onEnabled();
    } else if (!on && live_) {
        live_ = false;
        onDisabled();
    }
}

SequenceId Behaviour::startSequence(Task task) {
    if (!object_ || !object_->activeInScene()) return 0; // inactive objects run no sequences
    return world().scheduler().start(this, std::move(task));
}

void Behaviour::stopSequence(SequenceId id) {
    if (object_ && object_->world()) world().scheduler().stop(id);
}

void Behaviour::stopAllSequences() {
    if (object_ && object_->world()) world().scheduler().stopAll(this);
}

void Behaviour::invoke(const std::string& method, float delay) {
    if (object_ && object_->world()) world().invoke(this, method, delay);
}

} // namespace eng
