/*
 * Collects a run's state into one JSON tree and writes it to a file. dumpWorld() walks the scene
 * once for the objects, then asks for their screen places and joins these on by index, adds the
 * preferences and sound, and rounds the floats last. The tree is an ordered_json throughout, so
 * members come out in the order they are put in, while registered fields arrive as plain JSON and
 * pass through ordered() first.
 */
#include "engine/app/dump.h"
#include "engine/app/dump_json.h"
#include "engine/app/dump_screen.h"
#include "engine/assets/field_json.h"
#include "engine/audio/audio.h"
#include "engine/base/behaviour.h"
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include <cstdio>
#include <fstream>

namespace eng::sdl {

using Json = nlohmann::ordered_json;

namespace {
// Registered fields save as plain JSON; copy them over keeping their order.
Json ordered(const nlohmann::json& j) {
    if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items())
            out[k] = ordered(v);
        return out;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (const auto& v : j)
            out.push_back(ordered(v));
        return out;
    }
    // Null, binary and discarded values all end as null. Unsigned numbers have their own case, so
    // those above the int64_t range survive.
    switch (j.type()) {
    case nlohmann::json::value_t::boolean:
        return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
        return j.get<int64_t>();
    case nlohmann::json::value_t::number_unsigned:
        return j.get<uint64_t>();
    case nlohmann::json::value_t::number_float:
        return j.get<double>();
    case nlohmann::json::value_t::string:
        return j.get<std::string>();
    default:
        return nullptr;
    }
}

// Floats are stored as doubles; printing them at float precision keeps 0.3 reading as 0.3.
void tidyNumbers(Json& j) {
    if (j.is_number_float()) {
        char buf[32];
        // A float 0.3 widens to about 0.300000012; seven significant digits print it as 0.3, which
        // parses to the double nearest 0.3. Values that were never floats are rounded the same
        // way: 0.123456789 becomes 0.1234568.
        std::snprintf(buf, sizeof buf, "%.7g", j.get<double>());
        j = std::strtod(buf, nullptr);
    } else if (j.is_structured()) {
        for (Json& e : j)
            tidyNumbers(e);
    }
}

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

Json objectJson(const Object& o) {
    Json behaviours = Json::object();
    for (const auto& b : o.behaviours()) {
        // Three behaviours of type Door get the keys Door, Door (2) and Door (3), in the object's
        // order.
        std::string key = b->typeName();
        // Two behaviours of one type on an object stay apart.
        for (int n = 2; behaviours.contains(key); ++n)
            key = b->typeName() + " (" + std::to_string(n) + ")";
        Json fields = Json::object();
        for (const FieldInfo& f : b->type().fields)
            fields[f.name] = ordered(f.codec->save(*b));
        // A type that registers a field of this name keeps its own value.
        if (!fields.contains("enabled")) fields["enabled"] = b->enabled();
        behaviours[key] = std::move(fields);
    }
    return {{"path", o.path()},
            {"name", o.name},
            {"tag", o.tag},
            {"layer", Layers::name(o.layer)},
            {"active", o.activeInScene()},
            {"position", vec(o.position())},
            {"rotation", o.rotation()},
            {"scale", vec(o.lossyScale())},
            {"behaviours", std::move(behaviours)}};
}

Json prefsJson(const Preferences& prefs) {
    Json out = Json::object();
    // visit hands over the held type, so each preference gets the JSON type that matches it.
    for (const auto& entry : prefs.values())
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

Json audioJson(Audio& audio) {
    Json music = {{"clip", audio.musicClip() ? Json(audio.musicClip()->path) : Json(nullptr)},
                  {"playing", audio.musicPlaying()},
                  {"volume", audio.musicVolume()},
                  {"mute", audio.musicMute()}};
    // Made an array up front: with no effects it prints [] and not null.
    Json effects = Json::array();
    for (const std::string& e : audio.effectsPlayed())
        effects.push_back(e);
    return {{"music", std::move(music)},
            {"effectVolume", audio.effectVolume()},
            {"effectMute", audio.effectMute()},
            {"effects", std::move(effects)}};
}
} // namespace

Json dumpWorld(World& world) {
    Json objects = Json::array();
    // Runs parallel to objects: order[i] is the object that objects[i] describes, so its place can
    // be added without a search by path.
    std::vector<const Object*> order;
    world.forEachObject([&](Object& o) {
        objects.push_back(objectJson(o));
        order.push_back(&o);
    });
    // Placed last: finding the places lays the UI out, which must not show in the rest.
    auto places = screenPlaces(world);
    for (size_t i = 0; i < order.size(); ++i)
        if (auto it = places.find(order[i]); it != places.end()) {
            const Rect& r = it->second.rect;
            objects[i]["screen"] = {{"rect", Json::array({r.x, r.y, r.width, r.height})},
                                    {"visible", it->second.visible},
                                    {"input", it->second.input}};
        }
    // Frames run so far: the first frame run is frame 0, so this is the next frame's number.
    Json out = {{"frame", world.time().frameCount},
                {"timeScale", world.time().timeScale},
                {"prefs", prefsJson(world.prefs())},
                {"audio", audioJson(world.audio())},
                {"objects", std::move(objects)}};
    // Comes last so that one pass reaches every number, the screen rectangles included.
    tidyNumbers(out);
    return out;
}

bool writeDump(World& world, const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Returns before dumpWorld() runs, so a file that cannot be opened causes no layout.
    if (!out) return false;
    // Names and stored strings are not always valid UTF-8; a bad byte must not lose the dump.
    out << dumpWorld(world).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return static_cast<bool>(out);
}

} // namespace eng::sdl
