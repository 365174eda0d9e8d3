/*
 * Plays an authored timeline against the scene. play() begins a pass, lateTick() moves the clock
 * through advance(), and evaluate() sets the tracks' objects before firing the events that have
 * come due. Events and onFinished can call back into the player: firedUpTo_ keeps an event from
 * firing twice in one pass, and generation_ tells evaluate() that its pass was cut off.
 */
#include "engine/anim/timeline_player.h"
#include "engine/anim/visual.h"
#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/base/scene.h"
#include <cmath>

namespace eng {

void TimelinePlayer::describe(TypeBuilder<TimelinePlayer>& t) {
    t.field("timeline", &TimelinePlayer::timeline)
        .field("playOnAwake", &TimelinePlayer::playOnAwake)
        .field("wrapMode", &TimelinePlayer::wrapMode)
        .method("Play", &TimelinePlayer::play)
        .method("Pause", &TimelinePlayer::pause)
        .method("Stop", &TimelinePlayer::stop);
}

const Timeline& TimelinePlayer::data() {
    // Compares asset pointers, so new text inside the same asset is not read again. Setting
    // parsed_ before parsing means a bad file is reported once, not every frame.
    if (timeline != parsed_) {
        parsed_ = timeline;
        data_ = {};
        missing_.clear();
        if (timeline) {
            std::string error;
            data_ = Timeline::parse(timeline->text, error);
            if (!error.empty()) complain(error);
        }
    }
    return data_;
}

float TimelinePlayer::duration() {
    return data().duration;
}

void TimelinePlayer::onCreated() {
    if (playOnAwake) play();
}

void TimelinePlayer::play() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0;
    // Lets events at time 0 fire, since evaluate() skips times at or below firedUpTo_.
    firedUpTo_ = -1;
    finishedSent_ = false;
    ++generation_;
    evaluate(0);
}

void TimelinePlayer::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void TimelinePlayer::stop() {
    state_ = State::Stopped;
    time_ = 0;
    ++generation_;
}

void TimelinePlayer::lateTick() {
    if (state_ == State::Playing) advance(scene().time().deltaTime);
}

void TimelinePlayer::advance(float dt) {
    float end = duration();
    float t = time_ + dt;
    if (t < end) {
        time_ = t;
        evaluate(t);
        return;
    }
    // With a duration of 4, a step of 0.3 from 3.9 evaluates at 4, firing the last events, then
    // wraps to 0.2 and fires the early ones. A step longer than the loop still wraps once. fmod
    // needs end above 0.
    if (wrapMode == WrapMode::Loop && end > 0) {
        time_ = end;
        if (!evaluate(end)) return;
        time_ = std::fmod(t, end);
        firedUpTo_ = -1;
        evaluate(time_);
        return;
    }
    time_ = end;
    if (!evaluate(end) || finishedSent_) return;
    // A held timeline comes back here every tick, so the flag limits onFinished to one call a
    // pass. Stopping first lets that callback start a new pass with play().
    finishedSent_ = true;
    if (wrapMode == WrapMode::None) stop();
    if (onFinished) onFinished();
}

bool TimelinePlayer::evaluate(float t) {
    const Timeline& d = data();
    missing_.resize(d.tracks.size());
    for (size_t i = 0; i < d.tracks.size(); ++i)
        if (Object* o = resolve(d.tracks[i].object)) {
            applyTrack(d.tracks[i], *o, t);
        } else if (!missing_[i]) {
            missing_[i] = true; // said once: the object may well appear later
            complain("no object \"" + d.tracks[i].object + "\"");
        }
    // A stop or restart inside an event changes generation_. The remaining events are then dropped
    // and firedUpTo_ is left alone, as it may already belong to the new pass. A pause does not cut
    // the events short.
    unsigned generation = generation_;
    for (const auto& e : d.events) {
        if (e.time <= firedUpTo_ || e.time > t) continue;
        fire(e);
        if (generation != generation_) return false;
    }
    firedUpTo_ = std::max(firedUpTo_, t);
    return true;
}

void TimelinePlayer::applyTrack(const Timeline::Track& track, Object& o, float t) {
    if (track.activation) {
        float end = data_.duration;
        bool on = false;
        // With a duration of 4, the span [2, 4] is still on at 4, while [0, 3.5] is off from 3.5
        // on.
        for (auto& [from, to] : track.spans)
            on = on || (t >= from && (t < to || (t >= end && to >= end)));
        if (o.activeSelf() != on) o.setActive(on);
        return;
    }
    Timeline::Value v = track.valueAt(t);
    Vec3 vec{v[0], v[1], v[2]};
    // One two-number key is enough to make the whole track keep the object's own z, even between
    // keys that give one.
    auto keepZ = [&](Vec3 current) {
        if (track.components < 3) vec.z = current.z;
        return vec;
    };
    switch (track.property) {
    case Timeline::Property::Position:
        o.setPosition(keepZ(o.position()));
        break;
    case Timeline::Property::LocalPosition:
        o.localPosition = keepZ(o.localPosition);
        break;
    case Timeline::Property::Scale:
        o.localScale = keepZ(o.localScale);
        break;
    case Timeline::Property::Rotation:
        o.localRotation = v[0];
        break;
    case Timeline::Property::Alpha:
        visual::setAlpha(o, v[0]);
        break;
    case Timeline::Property::Color:
        visual::setColor(o, {v[0], v[1], v[2], v[3]});
        break;
    }
}

void TimelinePlayer::fire(const Timeline::Event& e) {
    if (!e.sound.empty()) {
        auto clip = scene().server<AssetLoader>().load<AudioClip>(e.sound);
        if (!clip) complain("no sound \"" + e.sound + "\"");
        scene().server<Audio>().playEffect(clip);
        return;
    }
    Object* o = resolve(e.object);
    if (!o) {
        complain("no object \"" + e.object + "\"");
        return;
    }
    // Only the first behaviour with the method is called. Returning at once avoids walking on
    // through a list the call may have changed.
    for (auto& b : o->behaviours()) {
        if (!e.behaviour.empty() && b->typeName() != e.behaviour) continue;
        auto m = b->type().methods.find(e.method);
        if (m == b->type().methods.end()) continue;
        auto keep = b; // the call may remove the behaviour
        m->second(*keep);
        return;
    }
    complain("no method \"" + e.method + "\" on \"" + e.object + "\"");
}

Object* TimelinePlayer::resolve(const std::string& path) {
    std::string_view rest = path;
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        // "/Canvas/Panel" gives root "Canvas" and rest "Panel". "/Canvas" has no second slash to
        // drop, so min limits the cut, and the empty rest means the root itself.
        std::string_view root = rest.substr(0, rest.find('/'));
        rest.remove_prefix(std::min(rest.size(), root.size() + 1));
        for (auto& r : scene().roots())
            if (r->name == root) return rest.empty() ? r.get() : r->find(rest);
        return nullptr;
    }
    Object* from = &object();
    while (from && rest.starts_with("../")) {
        from = from->parent();
        rest.remove_prefix(3);
    }
    if (!from) return nullptr;
    return rest.empty() ? from : from->find(rest);
}

void TimelinePlayer::complain(const std::string& what) {
    scene().log().line("timeline " + (timeline ? timeline->path : std::string()) + ": " + what);
}

} // namespace eng
