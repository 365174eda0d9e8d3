/*
 * Holds a behaviour's on/off switch and passes its sequence and delayed-call requests to the scene
 * of its object. Switching runs the enabled or disabled hook only when the behaviour is created
 * and its object is active in the scene; otherwise just the flag changes. Stopping sequences and
 * delayed calls do nothing without an object in a scene.
 */
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/base/scene.h"

namespace eng {

Scene& Behaviour::scene() const {
    return *object_->scene();
}

const std::string& Behaviour::typeName() const {
    return type_->name;
}

bool Behaviour::activeAndEnabled() const {
    return enabled_ && created_ && object_ && object_->activeInScene();
}

void Behaviour::markIdle(uint8_t hook) {
    idle_ |= hook;
    Object::noteBehaviourChange();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInScene() || !created_) return;
    Object::noteBehaviourChange();
    // live_ changes before the hook runs, so an enabled hook that calls setEnabled(false) still
    // gets its disabled hook.
    if (on && !live_) {
        live_ = true;
        if (!started_) object_->scene()->startsDue_ = true;
        onEnabled();
    } else if (!on && live_) {
        live_ = false;
        onDisabled();
    }
}

SequenceId Behaviour::startSequence(Task task) {
    if (!object_ || !object_->activeInScene()) return 0; // inactive objects run no sequences
    return object_->scene()->scheduler().start(this, std::move(task));
}

void Behaviour::stopSequence(SequenceId id) {
    if (object_ && object_->scene()) object_->scene()->scheduler().stop(id);
}

void Behaviour::stopAllSequences() {
    if (object_ && object_->scene()) object_->scene()->scheduler().stopAll(this);
}

void Behaviour::invoke(const std::string& method, float delay) {
    if (object_ && object_->scene()) object_->scene()->invoke(this, method, delay);
}

} // namespace eng
