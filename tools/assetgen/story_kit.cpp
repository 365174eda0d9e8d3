/*
 * Builds a human figure as a signed distance field and paints such fields as flat silhouettes with
 * a lit edge. person turns a pose into joints and thicknesses in pixels, Figure::sd blends these
 * into one distance, and Figure::bounds gives the area worth testing; drawFigure hands both to
 * silhouette. Distances are negative inside a shape, and y grows downwards, so points above the
 * feet have negative offsets. storybookFinish tints the whole canvas, so it belongs after the
 * scene is painted.
 */
#include "tools/assetgen/story_kit.h"

#include "tools/assetgen/noise.h"

namespace assetgen {

void silhouette(Canvas& c, Box box, const Sdf& shape, Color color, Color rim, float rimAmount,
                V2 light) {
    c.boxOver(box.x0 - 3, box.y0 - 3, box.x1 + 3, box.y1 + 3, [&](float x, float y) {
        V2 p{x, y};
        float d = shape(p);
        if (d > 2) return Rgba{};
        Color col = color;
        // The normal costs four more calls of the shape, so it is taken only near the edge, where
        // the rim shows.
        if (rimAmount > 0 && d > -5) {
            // The outward normal from the distance field tells which edges face the light.
            V2 n{shape({x + 1, y}) - shape({x - 1, y}), shape({x, y + 1}) - shape({x, y - 1})};
            float l = len(n);
            // A flat spot in the field has no normal; it gets no rim rather than a division by
            // zero. `light` points towards the light and should have unit length.
            float facing = l > 0 ? clamp01(dot(n * (1 / l), light)) : 0;
            col = mix(col, rim, rimAmount * facing * gauss(d + 1.5f, 1.8f));
        }
        return paint(col, cover(d, 1.2f));
    });
}

namespace {

// Joints are fractions of the height relative to `origin`; only x is mirrored by `facing`, so each
// pose is written once, for a figure looking right.
std::array<V2, 3> limb(V2 origin, float h, float facing, V2 a, V2 b, V2 c) {
    auto at = [&](V2 q) { return V2{origin.x + q.x * h * facing, origin.y + q.y * h}; };
    return {at(a), at(b), at(c)};
}

float sdLimb(V2 p, const std::array<V2, 3>& j, float r0, float r1) {
    return std::min(sdSegment(p, j[0], j[1], r0), sdSegment(p, j[1], j[2], r1));
}

} // namespace

Figure person(V2 feet, float h, float facing, Pose pose, bool child) {
    auto at = [&](float x, float y) { return V2{feet.x + x * h * facing, feet.y + y * h}; };
    Figure f{};
    f.child = child;
    f.headRadius = (child ? 0.095f : 0.068f) * h;
    float sh = child ? 0.09f : 0.115f;
    f.shoulders = sh * h;
    f.waist = (child ? 0.085f : 0.09f) * h;
    f.arm = (child ? 0.034f : 0.032f) * h;
    f.leg = (child ? 0.045f : 0.046f) * h;
    bool sitting = pose == Pose::Sit || pose == Pose::SitReading;
    float top = child ? -0.80f : -0.84f;
    if (sitting) {
        f.hip = at(0, -0.33f);
        // The seated spine keeps its standing length: an adult's neck sits at -0.33 - 0.34 =
        // -0.67, and 0.34 is also the span from -0.84 to -0.5.
        f.neck = at(0.03f, -0.33f + (top + 0.5f));
        f.head = at(0.05f, -0.33f + (top + 0.5f) - (child ? 0.1f : 0.085f));
        f.legA = limb(feet, h, facing, {0.0f, -0.33f}, {0.25f, -0.32f}, {0.25f, -0.02f});
        f.legB = limb(feet, h, facing, {-0.02f, -0.33f}, {0.21f, -0.30f}, {0.19f, -0.02f});
    } else {
        f.hip = at(0, -0.5f);
        f.neck = at(0, top);
        f.head = at(0, top - (child ? 0.1f : 0.085f));
        f.legA = limb(feet, h, facing, {0.045f, -0.5f}, {0.05f, -0.26f}, {0.06f, -0.02f});
        f.legB = limb(feet, h, facing, {-0.045f, -0.5f}, {-0.05f, -0.26f}, {-0.06f, -0.02f});
    }
    // Takes the neck back to height fractions, because limb scales and mirrors its input again.
    // Both h and facing must be nonzero here.
    V2 n = {(f.neck.x - feet.x) / (h * facing), (f.neck.y - feet.y) / h};
    V2 sA{n.x + sh * 0.8f, n.y + 0.03f}, sB{n.x - sh * 0.8f, n.y + 0.03f};
    auto arm = [&](V2 s, V2 elbow, V2 hand) {
        return limb(feet, h, facing, s, {s.x + elbow.x, s.y + elbow.y},
                    {s.x + hand.x, s.y + hand.y});
    };
    V2 downE{0.03f, 0.16f}, downH{0.04f, 0.32f};
    f.armA = arm(sA, downE, downH);
    f.armB = arm(sB, {-downE.x, downE.y}, {-downH.x, downH.y});
    // Poses replace the hanging arms set above, with elbow and hand given as offsets from the
    // shoulder; Stand and Sit keep the defaults.
    switch (pose) {
    case Pose::PointUp:
        f.armA = arm(sA, {0.08f, -0.15f}, {0.16f, -0.31f});
        break;
    case Pose::Wave:
        f.armA = arm(sA, {0.12f, -0.06f}, {0.14f, -0.24f});
        break;
    case Pose::ReachDown:
        f.armA = arm(sA, {0.08f, 0.14f}, {0.17f, 0.26f});
        break;
    case Pose::SitReading:
        f.armA = arm(sA, {0.05f, 0.15f}, {0.2f, 0.12f});
        f.armB = arm(sB, {0.06f, 0.16f}, {0.2f, 0.14f});
        break;
    case Pose::Hug:
        f.armA = arm(sA, {0.12f, 0.08f}, {0.1f, 0.2f});
        f.armB = arm(sB, {0.18f, 0.1f}, {0.22f, 0.2f});
        break;
    default:
        break;
    }
    return f;
}

float Figure::sd(V2 p) const {
    float head = len(p - this->head) - headRadius;
    if (child)
        head = smoothUnion(head,
                           sdEllipse(p, {this->head.x, this->head.y - headRadius * 0.55f},
                                     {headRadius * 0.8f, headRadius * 0.6f}),
                           2);
    V2 dir = hip - neck;
    V2 side = V2{-dir.y, dir.x} * (1 / std::max(len(dir), 1e-3f));
    // Narrower polygon, generous rounding: shoulders read as shoulders, not corners.
    V2 chest = neck + dir * 0.12f;
    // The corners are pulled in first and the outline then grown by 1.4 arm, so the chest ends up
    // shoulders + 0.4 arm to each side. They must run round the outline in order, or the polygon
    // crosses itself.
    float torso =
        sdPolygon(p, {chest + side * (shoulders - arm), chest - side * (shoulders - arm),
                      hip - side * (waist - arm * 0.5f), hip + side * (waist - arm * 0.5f)}) -
        arm * 1.4f;
    float neckPart = sdSegment(p, neck, this->head, arm * 1.2f);
    float body = smoothUnion(smoothUnion(torso, neckPart, arm), head, arm * 0.5f);
    // A plain min keeps neighbouring limbs apart; a smooth union here would web the legs together.
    float limbs = std::min({sdLimb(p, armA, arm, arm * 0.9f), sdLimb(p, armB, arm, arm * 0.9f),
                            sdLimb(p, legA, leg, leg * 0.85f), sdLimb(p, legB, leg, leg * 0.85f)});
    return smoothUnion(body, limbs, arm * 0.8f);
}

Box Figure::bounds() const {
    Box b{head.x, head.y, head.x, head.y};
    auto grow = [&](V2 q) {
        b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    };
    for (const auto* j : {&armA, &armB, &legA, &legB})
        for (V2 q : *j)
            grow(q);
    grow(neck);
    grow(hip);
    // Only joints were measured, so the margin must cover the head, the hair and the thickness of
    // limbs and torso. Anything added to sd that reaches further is cut off.
    float m = headRadius * 2 + shoulders;
    return {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m};
}

void drawFigure(Canvas& c, const Figure& f, Color color, Color rim, float rimAmount, V2 light) {
    silhouette(
        c, f.bounds(), [&f](V2 p) { return f.sd(p); }, color, rim, rimAmount, light);
}

void storybookFinish(Canvas& c, float vignette, uint32_t seed) {
    float w = float(c.width()), h = float(c.height());
    c.fillOver([&](float x, float y) {
        float u = (x / w - 0.5f) * 2, v = (y / h - 0.5f) * 2;
        // The squared distance is 1 at the middle of an edge and 2 in a corner, so corners lie
        // past 1.6 and get the full vignette.
        float dark = vignette * smooth(0.4f, 1.6f, u * u + v * v);
        return paint(hex(0x05030c), dark);
    });
    // A soft mottle like printed paper; fine grain would only make the files large.
    c.fillAdd([&](float x, float y) {
        float g = (fbm(x / 40, y / 40, seed, 3) - 0.5f) * 0.04f;
        return Rgba{g, g * 0.95f, g * 0.85f, 0};
    });
}

} // namespace assetgen
