/*
 * Reads a timeline from JSON and evaluates its property tracks. Small readers each check one piece
 * and throw Bad with a message naming the place, such as "track 2"; parse() catches it and hands
 * back the message with an empty timeline, so a half-read one never gets out. Tracks and events
 * are built in file order, then keys and events are sorted by time, which valueAt() relies on for
 * its search.
 */
#include "engine/anim/timeline.h"
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace eng {

namespace {

using Json = nlohmann::json;

// A type of its own, so that parse() turns only these authoring errors into a message and lets
// other exceptions through.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float number(const Json& j, const std::string& what) {
    if (!j.is_number()) throw Bad(what + " expects a number");
    return j.get<float>();
}

std::string text(const Json& j, const char* key, const std::string& what) {
    // Must come before the lookups below: [] on a const JSON object requires the key to exist. An
    // absent key gives an empty string, and the caller decides whether that is allowed.
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) throw Bad(what + ": \"" + key + "\" expects a string");
    return j[key].get<std::string>();
}

// Rejects unlisted keys, so a misspelt optional key is reported instead of silently leaving its
// default.
void onlyKeys(const Json& j, std::initializer_list<const char*> keys, const std::string& what) {
    for (auto& item : j.items()) {
        const std::string& k = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            throw Bad(what + ": unknown key \"" + k + "\"");
    }
}

Timeline::Property property(const std::string& name, const std::string& what) {
    using P = Timeline::Property;
    static const std::pair<const char*, P> names[] = {
        {"position", P::Position}, {"localPosition", P::LocalPosition},
        {"scale", P::Scale},       {"rotation", P::Rotation},
        {"alpha", P::Alpha},       {"color", P::Color}};
    for (auto& [n, p] : names)
        if (name == n) return p;
    throw Bad(what + ": unknown property \"" + name + "\"");
}

Timeline::Value hexColor(const std::string& s, const std::string& what) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The lengths are checked because sscanf ignores whatever follows the last field it reads.
    // "#ff8000" gives 1, 0.502, 0 and keeps alpha at 1.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) throw Bad(what + ": \"" + s + "\" is not a colour");
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Timeline::Value value(const Json& j, Timeline::Property p, const std::string& what) {
    using P = Timeline::Property;
    // Single-number properties use only the first slot of the value.
    if (p == P::Rotation || p == P::Alpha) return {number(j, what), 0, 0, 0};
    if (p == P::Scale && j.is_number()) {
        float s = j.get<float>();
        return {s, s, s, 0};
    }
    if (p == P::Color && j.is_string()) return hexColor(j.get<std::string>(), what);
    size_t min = p == P::Color ? 3 : 2, max = p == P::Color ? 4 : 3;
    if (!j.is_array() || j.size() < min || j.size() > max)
        throw Bad(what + " expects " + std::to_string(min) + " to " + std::to_string(max) +
                  " numbers");
    // Defaults for the numbers left out: scale [2, 3] becomes {2, 3, 1, 1}, keeping depth
    // unscaled, and colour [1, 0, 0] becomes {1, 0, 0, 1}, opaque.
    Timeline::Value v{0, 0, p == P::Scale ? 1.0f : 0.0f, 1};
    for (size_t i = 0; i < j.size(); ++i)
        v[i] = number(j[i], what);
    return v;
}

Timeline::Track track(const Json& j, const std::string& what) {
    if (!j.is_object()) throw Bad(what + " expects an object");
    Timeline::Track t;
    std::string type = text(j, "type", what);
    t.object = text(j, "object", what);
    // The allowed keys depend on the type, so type and object are read before unknown keys are
    // checked.
    if (type == "activation") {
        onlyKeys(j, {"type", "object", "spans"}, what);
        if (!j.contains("spans") || !j["spans"].is_array()) throw Bad(what + " needs \"spans\"");
        for (const Json& s : j["spans"]) {
            if (!s.is_array() || s.size() != 2) throw Bad(what + ": a span is [start, end]");
            t.spans.push_back({number(s[0], what), number(s[1], what)});
        }
        t.activation = true;
        return t;
    }
    if (type != "property") throw Bad(what + ": \"type\" is \"activation\" or \"property\"");
    onlyKeys(j, {"type", "object", "property", "interpolation", "keys"}, what);
    t.property = property(text(j, "property", what), what);
    std::string interpolation = text(j, "interpolation", what);
    if (interpolation != "" && interpolation != "linear" && interpolation != "smooth")
        throw Bad(what + ": \"interpolation\" is \"linear\" or \"smooth\"");
    t.smooth = interpolation == "smooth";
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        throw Bad(what + " needs \"keys\"");
    for (const Json& k : j["keys"]) {
        if (!k.is_array() || k.size() != 2) throw Bad(what + ": a key is [time, value]");
        t.keys.push_back({number(k[0], what), value(k[1], t.property, what)});
        // Falls to the length of the shortest array in the track; values written as a number or a
        // hex colour leave it unchanged.
        if (k[1].is_array()) t.components = std::min(t.components, k[1].size());
    }
    // Stable, so keys at the same time keep their file order; such a pair makes a jump in the
    // value.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return t;
}

Timeline::Event event(const Json& j, const std::string& what) {
    if (!j.is_object()) throw Bad(what + " expects an object");
    onlyKeys(j, {"time", "object", "behaviour", "method", "sound"}, what);
    Timeline::Event e;
    if (!j.contains("time")) throw Bad(what + " needs \"time\"");
    e.time = number(j["time"], what);
    e.object = text(j, "object", what);
    e.behaviour = text(j, "behaviour", what);
    e.method = text(j, "method", what);
    e.sound = text(j, "sound", what);
    // True when both are missing and also when both are given: an event does exactly one of the
    // two.
    if (e.method.empty() == e.sound.empty()) throw Bad(what + " needs a \"method\" or a \"sound\"");
    return e;
}

} // namespace

Timeline Timeline::parse(const std::string& source, std::string& error) {
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    Json j = Json::parse(source, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return {};
    }
    try {
        onlyKeys(j, {"duration", "tracks", "events"}, "timeline");
        Timeline t;
        float latest = 0;
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) throw Bad("\"tracks\" expects an array");
            for (size_t i = 0; i < j["tracks"].size(); ++i) {
                t.tracks.push_back(track(j["tracks"][i], "track " + std::to_string(i)));
                for (auto& s : t.tracks.back().spans)
                    latest = std::max(latest, s[1]);
                for (auto& k : t.tracks.back().keys)
                    latest = std::max(latest, k.time);
            }
        }
        if (j.contains("events")) {
            if (!j["events"].is_array()) throw Bad("\"events\" expects an array");
            for (size_t i = 0; i < j["events"].size(); ++i) {
                t.events.push_back(event(j["events"][i], "event " + std::to_string(i)));
                latest = std::max(latest, t.events.back().time);
            }
            std::stable_sort(t.events.begin(), t.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // A written duration wins over the content. Otherwise it is the latest span end, key or
        // event: a span to 3 and an event at 4.5 give 4.5, and an empty timeline gives 0.
        t.duration = j.contains("duration") ? number(j["duration"], "\"duration\"") : latest;
        // An empty error is how the caller tells success from failure.
        error.clear();
        return t;
    } catch (const Bad& e) {
        error = e.what();
        return {};
    }
}

// Holds the first and last values outside the keys and blends the two neighbours between them.
// With keys 10 at time 0 and 20 at time 2, time 0.5 gives u = 0.25 and 12.5; smooth turns u into
// 0.156 and gives about 11.56.
Timeline::Value Timeline::Track::valueAt(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t, so b.time is greater than a.time and the division
    // is never by zero, even with keys at equal times. The early returns ensure that a key exists
    // on both sides.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float u = (t - a.time) / (b.time - a.time);
    if (smooth) u = u * u * (3 - 2 * u);
    Value v;
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return v;
}

} // namespace eng
