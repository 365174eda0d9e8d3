// White interface icons on transparent 128x128 canvases, built from strokes and shapes.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/shapes.h"

#include <functional>

namespace assetgen {

namespace {

using Shape = std::function<float(V2)>;
constexpr float kStroke = 5.5f; // half width of the icon lines

// Each shape function returns a signed distance in canvas pixels, negative inside. That is why
// std::min joins parts and subtracting a constant swells a part and rounds its corners.
float pause(V2 p) {
    return std::min(sdBox(p, {46, 64}, {10, 32}, 4), sdBox(p, {82, 64}, {10, 32}, 4));
}

float play(V2 p) {
    return sdPolygon(p, {{44, 34}, {44, 94}, {96, 64}}) - 5;
}

// Builds the triangle backwards from its tip, so dir must have length 1 or the size is scaled with
// it. Size 24 puts the base 24 behind the tip and 18 to either side of the axis, before the swell
// of 2.
float triangleArrow(V2 p, V2 tip, V2 dir, float size) {
    V2 side{-dir.y, dir.x};
    V2 base = tip - dir * size;
    return sdPolygon(p, {tip, base + side * (size * 0.75f), base - side * (size * 0.75f)}) - 2;
}

float restart(V2 p) {
    const V2 o{64, 66};
    // Angles grow clockwise because y points down. The arc is centred near 110 degrees and reaches
    // 144 to each side, which leaves a 72 degree gap at the top.
    const float mid = kPi * 0.5f + 0.35f, half = kPi * 0.8f;
    float arc = sdArc(p, o, 32, mid, half, kStroke);
    float a = mid - half; // the open end, upper right
    V2 end{o.x + std::cos(a) * 32, o.y + std::sin(a) * 32};
    // The tangent at the open end, pointing into the gap. It has length 1, as triangleArrow needs.
    V2 dir{std::sin(a), -std::cos(a)};
    // The tip lies 12 past the arc's end and the base 12 before it, so the head of length 24 is
    // centred on the end and hides it.
    return std::min(arc, triangleArrow(p, end + dir * 12, dir, 24));
}

float home(V2 p) {
    float roof = std::min(sdSegment(p, {22, 62}, {64, 24}, kStroke),
                          sdSegment(p, {64, 24}, {106, 62}, kStroke));
    float body = std::min({sdSegment(p, {36, 56}, {36, 102}, kStroke),
                           sdSegment(p, {92, 56}, {92, 102}, kStroke),
                           sdSegment(p, {36, 102}, {92, 102}, kStroke)});
    float door = sdBox(p, {64, 88}, {9, 16}, 3);
    return std::min({roof, body, door});
}

float next(V2 p) {
    return std::min(sdPolygon(p, {{34, 34}, {34, 94}, {80, 64}}) - 4,
                    sdBox(p, {90, 64}, {7, 30}, 3));
}

float gear(V2 p) {
    V2 o{64, 64};
    float d = len(p - o) - 30;
    for (int i = 0; i < 8; ++i) {
        // Turning the point instead of the tooth lets one upright box serve all eight teeth. The
        // box spans 26 to 46 from the centre, so it overlaps the disc of radius 30 and leaves no
        // seam.
        V2 q = rotate(p - o, -float(i) * kPi / 4);
        d = std::min(d, sdBox(q, {0, -36}, {8, 10}, 3));
    }
    return opCut(d, len(p - o) - 13);
}

float diary(V2 p) {
    float cover = sdBox(p, {66, 60}, {30, 40}, 6);
    float spine = sdBox(p, {45, 60}, {2.5f, 44}, 0);
    float pages = sdBox(p, {70, 91}, {24, 2.5f}, 0);
    float ribbon = sdPolygon(p, {{76, 96}, {86, 96}, {86, 118}, {81, 111}, {76, 118}});
    float star = sdPolygon(p, starPolygon({70, 56}, 5, 14, 6, 0));
    // The ribbon is joined after the cuts, so none of them can bite into it.
    return std::min(opCut(opCut(opCut(cover, spine), pages), star), ribbon);
}

float back(V2 p) {
    // Runs from the left over the top and right to the bottom, 270 degrees in all. Its top, at
    // (70, 46), is where the straight line meets it.
    float shaft = sdArc(p, {70, 70}, 24, -kPi * 0.5f + kPi * 0.25f, kPi * 0.75f, kStroke);
    float line = sdSegment(p, {46, 46}, {70, 46}, kStroke);
    return std::min({shaft, line, triangleArrow(p, {24, 46}, {-1, 0}, 24)});
}

float close(V2 p) {
    return std::min(sdSegment(p, {38, 38}, {90, 90}, kStroke + 1),
                    sdSegment(p, {90, 38}, {38, 90}, kStroke + 1));
}

float music(V2 p) {
    // The point is moved to the head's centre before turning, so the head tilts in place and not
    // around the canvas corner.
    float headA = sdEllipse(rotate(p - V2{44, 92}, 0.35f), {0, 0}, {14, 10});
    float headB = sdEllipse(rotate(p - V2{92, 82}, 0.35f), {0, 0}, {14, 10});
    float stemA = sdBox(p, {55, 60}, {3.5f, 32}, 1);
    float stemB = sdBox(p, {103, 50}, {3.5f, 32}, 1);
    float beam = sdPolygon(p, {{52, 28}, {106, 18}, {106, 34}, {52, 44}});
    return std::min({headA, headB, stemA, stemB, beam});
}

float sound(V2 p) {
    float box = sdBox(p, {30, 64}, {10, 14}, 2);
    float cone = sdPolygon(p, {{36, 50}, {62, 28}, {62, 100}, {36, 78}}) - 2;
    // Both waves share the centre of the cone's mouth and open 0.8 radians to each side of
    // straight right.
    float w1 = sdArc(p, {62, 64}, 18, 0, 0.8f, 4.5f);
    float w2 = sdArc(p, {62, 64}, 34, 0, 0.8f, 4.5f);
    return std::min({box, cone, w1, w2});
}

float lock(V2 p) {
    // The half circle ends at (44, 50) and (84, 50), where the two legs take over. They run down
    // to 62, past the body's top edge at 58, so the parts stay joined.
    float shackle = std::min({sdArc(p, {64, 50}, 20, -kPi * 0.5f, kPi * 0.5f, kStroke),
                              sdSegment(p, {44, 50}, {44, 62}, kStroke),
                              sdSegment(p, {84, 50}, {84, 62}, kStroke)});
    float body = sdBox(p, {64, 82}, {30, 24}, 6);
    float hole = std::min(len(p - V2{64, 78}) - 6, sdBox(p, {64, 88}, {3, 8}, 1));
    return std::min(shackle, opCut(body, hole));
}

float story(V2 p) {
    float left = sdPolygon(p, {{18, 46}, {60, 54}, {60, 104}, {18, 96}}) - 2;
    float right = sdPolygon(p, {{68, 54}, {110, 46}, {110, 96}, {68, 104}}) - 2;
    // A huge distance is the neutral start for a chain of std::min calls.
    float lines = 1e9f;
    for (float y : {66.0f, 78.0f})
        lines = std::min(
            {lines, sdSegment(p, {28, y}, {52, y + 4}, 2), sdSegment(p, {76, y + 4}, {100, y}, 2)});
    float star = sdPolygon(p, starPolygon({64, 26}, 4, 14, 4, 0));
    // The text lines are cut from the pages only. The star is added afterwards and stays whole.
    return std::min(opCut(std::min(left, right), lines), star);
}

float science(V2 p) {
    V2 o{64, 64};
    float orbits = 1e9f;
    for (int i = 0; i < 3; ++i) {
        // Steps of 60 degrees are enough for three even orbits, since an ellipse looks the same
        // after half a turn.
        V2 q = rotate(p - o, float(i) * kPi / 3);
        // The absolute value turns the filled ellipse into its outline, 3.8 thick to each side.
        orbits = std::min(orbits, std::fabs(sdEllipse(q, {0, 0}, {48, 17})) - 3.8f);
    }
    // Clearing radius 15 and then adding a nucleus of radius 10 leaves an empty ring 5 wide
    // between it and the orbits.
    return std::min(opCut(orbits, len(p - o) - 15), len(p - o) - 10);
}

float chevron(V2 p, bool left) {
    // x1 is the point of the chevron. The two sets of numbers mirror each other around x = 64, as
    // in 128 - 78 = 50.
    float x0 = left ? 78.0f : 50.0f, x1 = left ? 46.0f : 82.0f;
    return std::min(sdSegment(p, {x0, 30}, {x1, 64}, kStroke + 1.5f),
                    sdSegment(p, {x1, 64}, {x0, 98}, kStroke + 1.5f));
}

// A pointing hand with a tap ripple around the fingertip.
float hand(V2 p) {
    float finger = sdSegment(p, {56, 30}, {56, 70}, 8);
    float palm = sdBox(p, {70, 86}, {22, 20}, 10);
    float k1 = sdSegment(p, {72, 62}, {72, 72}, 7);
    float k2 = sdSegment(p, {86, 66}, {86, 76}, 6.5f);
    float thumb = sdSegment(p, {44, 92}, {36, 76}, 6.5f);
    // The two knuckles are joined by a plain minimum to keep the crease between them, while the
    // other joints are blended smooth.
    float shape =
        smoothUnion(smoothUnion(smoothUnion(finger, palm, 4), std::min(k1, k2), 3), thumb, 4);
    float ripple = std::min(sdArc(p, {56, 24}, 16, -kPi * 0.5f, kPi * 0.45f, 2.5f),
                            sdArc(p, {56, 24}, 26, -kPi * 0.5f, kPi * 0.3f, 2.5f));
    // A plain minimum again, so the ripple does not melt into the fingertip.
    return std::min(shape, ripple);
}

void icon(Canvas& c, const Shape& shape) {
    c.fillOver([&](float x, float y) { return paint(hex(0xffffff), cover(shape({x, y}), 1.2f)); });
}

} // namespace

void addIcons(Jobs& jobs) {
    // A Shape takes only a point, so the arrows need lambdas to fix the chevron's direction.
    const std::pair<const char*, Shape> icons[] = {
        {"icon_pause", pause},
        {"icon_play", play},
        {"icon_restart", restart},
        {"icon_home", home},
        {"icon_next", next},
        {"icon_settings", gear},
        {"icon_diary", diary},
        {"icon_back", back},
        {"icon_close", close},
        {"icon_music", music},
        {"icon_sound", sound},
        {"icon_lock", lock},
        {"icon_story", story},
        {"icon_science", science},
        {"arrow_left", [](V2 p) { return chevron(p, true); }},
        {"arrow_right", [](V2 p) { return chevron(p, false); }},
        {"hand", hand},
    };
    // Each job owns a copy of its shape, because it runs after this table is gone.
    for (const auto& [name, shape] : icons)
        image(jobs, std::string("UI/") + name, 128, 128,
              [shape = shape](Canvas& c) { icon(c, shape); });
}

} // namespace assetgen
