#pragma once
#include <array>
#include <string>
#include <vector>

namespace eng {

// An authored timeline, read from JSON. Times are seconds from the start.
//
//   {"duration": 4,                                   optional; else the latest time below
//    "tracks": [
//      {"type": "activation", "object": "Tip", "spans": [[0, 3.5]]},
//      {"type": "property", "object": "Tip", "property": "alpha",
//       "interpolation": "smooth", "keys": [[0, 0], [0.5, 1], [3, 1], [3.5, 0]]},
//      {"type": "property", "object": "Tip/Arrow", "property": "localPosition",
//       "keys": [[0, [0, 0]], [1, [0, 1, 0]]]}],
//    "events": [
//      {"time": 2, "object": "Panel", "behaviour": "GameManager", "method": "ShowWin"},
//      {"time": 1, "sound": "Sound/Effect/explode"}]}
//
// Objects are paths from the player's object: "" is the object itself, "a/b" lies below it
// (inactive objects included), each leading "../" climbs one parent, and a leading "/" starts
// from the scene's roots ("/Canvas/Panel").
//
// activation: the object is active inside any of its spans [start, end) and inactive outside
//   them (a span ending at the timeline's end still holds there).
// property: "position" (world), "localPosition", "scale" (local; a number is uniform; two
//   numbers leave z as it is),
//   "rotation" (local, degrees), "alpha" and "color" (of what draws the object: its
//   CanvasGroup, Image, Text or SpriteRenderer, in that order; colours are [r, g, b, a] or
//   "#RRGGBB[AA]"). Before the first key the first value holds, after the last the last.
//   "interpolation" is "linear" (the default) or "smooth" (eases in and out of every key).
// events: fire once as playback passes their time. A method event calls a method registered
//   by name on the object's behaviour of that type ("behaviour" may be left out: the first
//   behaviour that has the method); a sound event plays an effect clip by asset path.
struct Timeline {
    enum class Property { Position, LocalPosition, Scale, Rotation, Alpha, Color };
    using Value = std::array<float, 4>;
    struct Key {
        float time = 0;
        Value value{};
    };
    struct Track {
        bool activation = false; // else a property track
        std::string object;
        std::vector<std::array<float, 2>> spans;
        Property property = Property::Position;
        bool smooth = false;
        std::vector<Key> keys; // in time order
        size_t components = 4; // fewest numbers a vector key gave: 2 leaves z alone
        Value valueAt(float t) const;
    };
    struct Event {
        float time = 0;
        std::string object, behaviour, method, sound;
    };

    std::vector<Track> tracks;
    std::vector<Event> events; // in time order
    float duration = 0;

    // Reads a timeline; on failure returns an empty one and sets `error`.
    static Timeline parse(const std::string& text, std::string& error);
};

} // namespace eng
