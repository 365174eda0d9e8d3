// The storybook pictures of the opening and the closing scenes: a child and a father, a
// bedroom at night, a light leaving for the sky, and the promise under the stars.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/planets.h"
#include "tools/assetgen/sky.h"
#include "tools/assetgen/story_kit.h"

#include <string>

namespace assetgen {

namespace {

// Paints the storybook scenes on a canvas of fixed size, from back to front: sky and stars, then
// hills or a wall with a window cut in it, then furniture, figures and lights, and storybookFinish
// at the end. Order of drawing is the only depth there is, so moving a call changes what hides
// what. The helpers describe shapes as signed distances, negative inside, and hand them to
// silhouette with a bounding box, a colour and often a rim light. Scenes use absolute pixel
// positions, so these dimensions cannot change alone. addStory turns each scene into a job.
constexpr float kW = 1280, kH = 720;
const Color kInk = hex(0x0c0a1a);     // silhouettes
const Color kMoonRim = hex(0xb8c8ff); // moonlight on their edges
const Color kLampRim = hex(0xffc880); // lamplight on their edges
const Color kWarm = hex(0xffb060);

// Uses up two seeds, seed for the nebula and seed + 1 for the stars, so the scenes carry on from
// seed + 2 or later for their hills and finish.
void starrySky(Canvas& c, uint32_t seed, Color top, Color mid, Color bottom, float starLine) {
    fillSky(c, top, mid, bottom);
    addNebula(c, {hex(0x2a2a70), hex(0x6a3a8a), hex(0xd0b0ff), 0.3f, 1.5f, seed});
    addStars(c, seed + 1, 1100, starLine, 1.0f);
}

// Rolling ground whose top edge is at about `y`.
void hill(Canvas& c, float y, float amplitude, Color color, uint32_t seed, Color rim = {},
          float rimAmount = 0) {
    // The box must reach above the highest crest. The sine lifts it by up to 0.6 of the amplitude
    // and the noise by about half: for 40 that is 44 pixels, and the box allows 50.
    silhouette(c, {0, y - amplitude - 10, kW, kH},
               [=](V2 p) {
                   // The seed shifts the phase of the sine as well as the noise, so two hills in
                   // one scene do not run parallel. One wave is about 1630 pixels long, more than
                   // the width of the picture.
                   float top = y + amplitude * (std::sin(p.x / 260 + float(seed)) * 0.6f +
                                                (fbm(p.x / 200, 1, seed, 3) - 0.5f));
                   return top - p.y;
               },
               color, rim, rimAmount, {0, -1});
}

// b is the middle of the ground line and s the height of the walls. The roof starts at 0.9 s, a
// little below the top of the walls, so no gap shows, and the roof and chimney both end at 1.55 s,
// under the 1.7 s of the box.
void house(Canvas& c, V2 b, float s, Color color) {
    auto shape = [=](V2 p) {
        float body = sdBox(p, {b.x, b.y - s * 0.5f}, {s * 0.6f, s * 0.5f}, 2);
        float roof = sdPolygon(p, {{b.x - s * 0.8f, b.y - s * 0.9f},
                                   {b.x, b.y - s * 1.55f},
                                   {b.x + s * 0.8f, b.y - s * 0.9f}});
        float chimney = sdBox(p, {b.x + s * 0.4f, b.y - s * 1.35f}, {s * 0.08f, s * 0.2f}, 1);
        return std::min({body, roof, chimney});
    };
    silhouette(c, {b.x - s, b.y - s * 1.7f, b.x + s, b.y}, shape, color);
    for (V2 w : {V2{b.x - s * 0.28f, b.y - s * 0.6f}, V2{b.x + s * 0.28f, b.y - s * 0.6f}}) {
        // The glow goes down first so that the pane drawn next stays crisp on top of it.
        addGlow(c, w, s * 1.2f, kWarm, 0.35f);
        silhouette(
            c, {w.x - s * 0.2f, w.y - s * 0.2f, w.x + s * 0.2f, w.y + s * 0.2f},
            [=](V2 p) {
                return sdBox(p, w, {s * 0.13f, s * 0.14f}, 1);
            },
            hex(0xffd890));
    }
}

// The back wall of the bedroom with an arched window; the sky must already be painted.
void bedroomWall(Canvas& c, Box win, Color wall, Color wallLow) {
    // Half the width is also the radius of the arch, so the window must be taller than that. For a
    // window from 380 to 900 it is 260, and with the top at 80 the straight part starts at y =
    // 340.
    float r = (win.x1 - win.x0) * 0.5f;
    V2 mid{(win.x0 + win.x1) * 0.5f, (win.y0 + win.y1) * 0.5f};
    auto opening = [=](V2 p) {
        float rect =
            sdBox(p, {mid.x, (win.y0 + r + win.y1) * 0.5f}, {r, (win.y1 - win.y0 - r) * 0.5f}, 0);
        // The disc is cut at its own centre line to keep the upper half. In a wide, low window a
        // full disc would bulge out below the sill: with top 80 and radius 340 it would reach 760,
        // although the window ends at 580.
        float arch = std::max(len(p - V2{mid.x, win.y0 + r}) - r, p.y - (win.y0 + r));
        return std::min(rect, arch);
    };
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = opening(p);
        Color col = mix(wall, wallLow, y / kH);
        // Moonlight falls on the wall around the window.
        col = mix(col, hex(0x4a5080), gauss(std::max(d, 0.0f), 160) * 0.35f);
        // A band 18 pixels wide, 9 on each side of the edge of the opening.
        float frame = std::fabs(d) - 9;
        float bars = std::min(
            sdBox(p, {mid.x, (win.y0 + win.y1) * 0.5f + 20}, {5, (win.y1 - win.y0) * 0.5f}, 0),
            sdBox(p, {mid.x, win.y0 + r + 30}, {r, 5}, 0));
        // The maximum is an intersection: it trims the crossbars to the opening, so their square
        // ends do not run over the wall beside the arch.
        bars = std::max(bars, d);
        // The negated distance covers all but the opening, which stays clear and lets the painted
        // sky show through.
        Rgba wallPaint = paint(col, cover(-d, 1.2f));
        Rgba wood = paint(hex(0x1a1224), cover(std::min(frame, bars), 1.2f));
        return stack(wood, wallPaint);
    });
    // The sill below the window.
    silhouette(
        c, {win.x0 - 40, win.y1 - 6, win.x1 + 40, win.y1 + 26},
        [=](V2 p) {
            return sdBox(p, {mid.x, win.y1 + 10}, {r + 34, 12}, 3);
        },
        hex(0x241a30), kMoonRim, 0.5f);
}

// Heavy curtains drawn back to both sides of the window, with soft folds.
void curtains(Canvas& c, Box win) {
    for (int side = 0; side < 2; ++side) {
        float edge = side ? win.x1 : win.x0;
        // dir points away from the window, so a negative offset below moves the cloth over the
        // glass and a positive one moves it onto the wall.
        float dir = side ? 1.0f : -1.0f;
        auto inner = [=](float y) {
            // Gathered at two thirds of the height, where a tie holds them back.
            float tie = win.y0 + (win.y1 - win.y0) * 0.66f;
            // The offset from the window edge goes from -40 at the top to +20 at the tie and back
            // to -10 near the hem: the cloth hangs over the glass, is pulled clear of it, then
            // falls in again.
            return edge +
                   dir * (-40 + 60 * smooth(win.y0, tie, y) - 30 * smooth(tie, win.y1 + 80, y));
        };
        float outer = edge + dir * 120;
        // The 60 pixels on the window side leave room for the 40 by which the cloth overhangs the
        // glass; a larger overhang needs a wider box.
        c.boxOver(std::min(edge - 60, outer) - 4, win.y0 - 70, std::max(edge + 60, outer) + 4, kH,
                  [&](float x, float y) {
                      float in = inner(y);
                      float lo = std::min(in, outer), hi = std::max(in, outer);
                      float d = std::max({lo - x, x - hi, win.y0 - 60 - y, y - (win.y1 + 100)});
                      // Measured between the moving edges, so the same folds, nearly three of
                      // them, are squeezed together at the tie, where the cloth is 100 pixels wide
                      // against 160 at the top. The lower bound of 1 keeps the division from
                      // failing if the edges ever meet.
                      float u = (x - lo) / std::max(hi - lo, 1.0f);
                      float fold = 0.5f + 0.5f * std::sin(u * 18 + y / 300);
                      Color col = mix(hex(0x1e0e26), hex(0x5a2e5e), fold * fold);
                      col = mix(col, hex(0x9a7ab8), gauss(x - in, 3) * 0.5f);
                      return paint(col, cover(d, 1.5f));
                  });
    }
}

// Covers the full width from y down. The scenes call it after the wall and curtains so that it
// cuts both off at the floor, and before whatever stands on it.
void floorBand(Canvas& c, float y, Color color) {
    silhouette(
        c, {0, y - 2, kW, kH}, [=](V2 p) { return y - p.y; }, color);
}

// base is the foot of the lamp. The stand is s high and the shade begins at that height, drawn
// after the stand to cover its upper end; the glow lies behind both.
void lamp(Canvas& c, V2 base, float s) {
    addGlow(c, {base.x, base.y - s * 1.1f}, s * 7, kWarm, 0.55f);
    auto stand = [=](V2 p) {
        return std::min(sdBox(p, {base.x, base.y - s * 0.06f}, {s * 0.3f, s * 0.06f}, 3),
                        sdBox(p, {base.x, base.y - s * 0.5f}, {s * 0.05f, s * 0.5f}, 1));
    };
    silhouette(c, {base.x - s, base.y - s * 1.2f, base.x + s, base.y}, stand, kInk);
    V2 top{base.x, base.y - s * 1.0f};
    auto shade = [=](V2 p) {
        return sdPolygon(p, {{top.x - s * 0.3f, top.y - s * 0.45f},
                             {top.x + s * 0.3f, top.y - s * 0.45f},
                             {top.x + s * 0.5f, top.y},
                             {top.x - s * 0.5f, top.y}}) -
               2;
    };
    silhouette(c, {top.x - s, top.y - s, top.x + s, top.y + 4}, shade, hex(0xffd8a0), hex(0xfff4e0),
               0.6f);
}

void nightstand(Canvas& c, V2 base, float w, float h) {
    silhouette(c, {base.x - w, base.y - h, base.x + w, base.y},
               [=](V2 p) {
                   // w and h are the full size and sdBox takes half sizes. base is the middle of
                   // the lower edge, so a lamp on top needs its own base at base.y - h.
                   return sdBox(p, {base.x, base.y - h * 0.5f}, {w * 0.5f, h * 0.5f}, 4);
               },
               hex(0x20142a), kLampRim, 0.6f, {0, -1});
}

// A bed seen from the side, headboard at `headX`; returns the height of the mattress top.
float bed(Canvas& c, float headX, float footX, float floorY, bool headRight) {
    float top = floorY - 150;
    float dir = headRight ? 1.0f : -1.0f;
    // The headboard reaches exactly the top of this box, 150 above the mattress, so a taller one
    // needs a larger box.
    silhouette(c, {std::min(headX, footX) - 30, top - 150, std::max(headX, footX) + 30, floorY},
               [=](V2 p) {
                   float frame = sdBox(p, {(headX + footX) * 0.5f, top + 60},
                                       {std::fabs(headX - footX) * 0.5f, 60}, 8);
                   float headboard = sdBox(p, {headX - dir * 14, top - 30}, {16, 120}, 10);
                   float footboard = sdBox(p, {footX + dir * 12, top + 10}, {14, 70}, 8);
                   return std::min({frame, headboard, footboard});
               },
               hex(0x1c1226), kLampRim, 0.5f, {-dir, -1});
    return top;
}

void blanket(Canvas& c, float x0, float x1, float top, Color color, V2 bump, float bumpR) {
    silhouette(c, {x0 - 10, top - bumpR - 40, x1 + 10, top + 60},
               [=](V2 p) {
                   float sheet = sdBox(p, {(x0 + x1) * 0.5f, top + 20}, {(x1 - x0) * 0.5f, 26}, 18);
                   // The smooth union lets the sheet flow over the body under it in place of
                   // showing a separate oval. The bump has to stay within bumpR + 40 above top, or
                   // the box cuts it.
                   return smoothUnion(sheet, sdEllipse(p, bump, {bumpR * 1.6f, bumpR}), 24);
               },
               color, hex(0xffd8b0), 0.5f, {-0.5f, -1});
}

void openBook(Canvas& c, V2 at, float s, float glow) {
    if (glow > 0) addGlow(c, at, s * 6, hex(0xffe0a0), glow);
    // at is the upper end of the fold. The outer edges of the pages sit 0.2 s higher, which gives
    // the open book its shallow V.
    auto pages = [=](V2 p) {
        float left = sdPolygon(p, {{at.x - s, at.y - s * 0.2f},
                                   {at.x, at.y},
                                   {at.x, at.y + s * 0.5f},
                                   {at.x - s, at.y + s * 0.3f}});
        float right = sdPolygon(p, {{at.x, at.y},
                                    {at.x + s, at.y - s * 0.2f},
                                    {at.x + s, at.y + s * 0.3f},
                                    {at.x, at.y + s * 0.5f}});
        return std::min(left, right) - 1;
    };
    silhouette(c, {at.x - s - 4, at.y - s * 0.4f, at.x + s + 4, at.y + s * 0.6f}, pages,
               hex(0xfff0d0), hex(0xffffff), 0.6f);
}

void motes(Canvas& c, V2 from, float spread, int count, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // One random number drives height, sideways reach, size and brightness, so motes spread
        // out, shrink and fade as they rise. With a spread of 160 the highest is about 352 pixels
        // above the start.
        float t = rng.unit();
        V2 p{from.x + std::sin(t * 9 + float(i)) * spread * t, from.y - t * spread * 2.2f};
        float r = rng.range(2, 5) * (1 - t * 0.5f);
        addGlow(c, p, r * 6, hex(0xfff4d0), 0.6f * (1 - t * 0.6f));
        c.boxAdd(p.x - r * 2, p.y - r * 2, p.x + r * 2, p.y + r * 2, [&](float x, float y) {
            float i2 = gauss(len(V2{x, y} - p), r * 0.6f);
            // Zero alpha with colour set adds light without adding coverage.
            return Rgba{i2, i2, i2 * 0.9f, 0};
        });
    }
}

// The small glowing body of the game, with the trail it leaves behind.
void glowingBody(Canvas& c, V2 at, float r, std::vector<V2> trail) {
    // Points run from oldest to newest, and the last should equal at so that the trail meets the
    // body. Writing i + 1 < size matters: size is unsigned, and size - 1 would wrap to a huge
    // number for an empty trail.
    for (size_t i = 0; i + 1 < trail.size(); ++i) {
        for (int k = 0; k < 12; ++k) {
            float u = float(k) / 12;
            V2 p = trail[i] + (trail[i + 1] - trail[i]) * u;
            // Despite its name this grows towards the newest point, so the trail gets wider and
            // brighter near the body. With four points it runs from 0 to about 0.73.
            float age = (float(i) + u) / float(trail.size());
            addGlow(c, p, r * (1.2f + 2 * age), hex(0xffe8c0), 0.08f + 0.25f * age);
        }
    }
    addGlow(c, at, r * 8, hex(0xffd9a0), 0.9f);
    c.boxAdd(at.x - r * 2, at.y - r * 2, at.x + r * 2, at.y + r * 2, [&](float x, float y) {
        float i = cover(len(V2{x, y} - at) - r, 2);
        return Rgba{i, i, i * 0.95f, 0};
    });
}

V2 bezier(V2 a, V2 b, V2 c, float t) {
    // The weights add up to 1: t = 0 gives a, t = 1 gives c, and b pulls the curve without lying
    // on it.
    return a * ((1 - t) * (1 - t)) + b * (2 * (1 - t) * t) + c * (t * t);
}

// A little rocket climbing away on a curve of light.
void rocket(Canvas& c, V2 start, V2 bend, V2 at, float s) {
    for (int i = 0; i < 60; ++i) {
        float t = float(i) / 60;
        addGlow(c, bezier(start, bend, at, t), s * (0.3f + 0.9f * t), hex(0xffc890),
                0.05f + 0.22f * t);
    }
    // The last three hundredths of the curve give the heading, so the rocket follows its own
    // trail. The arguments of atan2 make 0 mean straight up; a heading of equal parts right and up
    // gives 45 degrees.
    V2 dir = at - bezier(start, bend, at, 0.97f);
    float angle = std::atan2(dir.x, -dir.y);
    // The flame sits at the tail, 0.8 s behind the centre, and is drawn first so that the hull
    // covers its middle.
    addGlow(c, at - rotate({0, -s * 0.8f}, angle), s * 3, hex(0xffa040), 0.9f);
    auto body = [=](V2 p) {
        // Turning the point back by the angle lets the hull and fins be described as if the rocket
        // stood upright. The farthest fin corner is about 0.93 s from the centre, so the box of s
        // holds it at any tilt.
        V2 q = rotate(p - at, -angle);
        float hull = sdEllipse(q, {0, 0}, {s * 0.32f, s * 0.8f});
        float fins = sdPolygon(q, {{-s * 0.55f, s * 0.75f},
                                   {-s * 0.2f, s * 0.2f},
                                   {s * 0.2f, s * 0.2f},
                                   {s * 0.55f, s * 0.75f}});
        return std::min(hull, fins);
    };
    silhouette(c, {at.x - s, at.y - s, at.x + s, at.y + s}, body, hex(0xe8e4f4), hex(0xffffff),
               0.6f, {-0.6f, -0.8f});
    V2 port = at + rotate({0, -s * 0.2f}, angle);
    silhouette(
        c, {port.x - s * 0.2f, port.y - s * 0.2f, port.x + s * 0.2f, port.y + s * 0.2f},
        [=](V2 p) { return len(p - port) - s * 0.12f; }, hex(0x5ab0ff));
}

void bigStar(Canvas& c, V2 at, float size) {
    addGlow(c, at, size * 6, hex(0xfff0d0), 0.7f);
    c.boxAdd(at.x - size * 5, at.y - size * 5, at.x + size * 5, at.y + size * 5,
             [&](float x, float y) {
                 V2 d = V2{x, y} - at;
                 // The product is 0 along both axes, so the light stays strong there and drops
                 // between them, which draws four rays. For size 7, a point 10 right and 10 down
                 // gets a factor of 0.58, while one on an axis keeps 1. The smooth factor ends the
                 // rays at the box edge.
                 float i = 1.0f / (1.0f + std::fabs(d.x * d.y) * 0.05f / size) *
                               smooth(size * 5, 0, len(d)) +
                           gauss(len(d), size * 0.5f);
                 return Rgba{i, i * 0.97f, i * 0.9f, 0};
             });
}

// ----- The opening -----

void bedroomWindowPointing(Canvas& c) {
    starrySky(c, 801, hex(0x080c2a), hex(0x1a1a4a), hex(0x3a2a5a), 560);
    drawMoon(c, {880, 200}, 44, hex(0xffe8c0));
    Box win{380, 80, 900, 580};
    bedroomWall(c, win, hex(0x1c1a3c), hex(0x120e24));
    curtains(c, win);
    floorBand(c, 660, hex(0x0e0a18));
    addGlow(c, {90, 600}, 420, kWarm, 0.3f);
    // Points from the figures up towards the window, so the rims light on that side.
    V2 light{0.5f, -0.85f};
    drawFigure(c, person({560, 700}, 520, 1, Pose::PointUp, false), kInk, kMoonRim, 0.8f, light);
    drawFigure(c, person({730, 700}, 300, -1, Pose::Stand, true), kInk, kMoonRim, 0.8f, light);
    storybookFinish(c, 0.55f, 811);
}

// Both versions share their seeds, window and pillow, so they read as the same room on another
// night; close changes the child and moves some furniture.
void bedtimeStory(Canvas& c, bool close) {
    fillSky(c, hex(0x0a0e30), hex(0x1a1a48), hex(0x2a2050));
    addStars(c, 821, 700, 420, 1);
    drawMoon(c, {250, 180}, 30, hex(0xffe8c0));
    Box win{90, 100, 390, 420};
    bedroomWall(c, win, hex(0x2e1e3e), hex(0x1c1228));
    floorBand(c, 690, hex(0x140c1c));
    // Shifts the lamp, nightstand, foot of the bed, left end of the blanket and father together.
    // The head of the bed and the child stay put, so the bed grows 60 pixels longer.
    float ox = close ? -60.0f : 0.0f;
    // The lamp stands on the nightstand drawn next: 690 - 150 = 540. Change one and the other must
    // follow.
    lamp(c, {470 + ox, 540}, 110);
    nightstand(c, {470 + ox, 690}, 130, 150);
    float top = bed(c, 1240, 700 + ox, 690, true);
    // The child: lying with the head on the pillow, or sitting up to listen.
    silhouette(
        c, {1040, top - 60, 1220, top + 20},
        [=](V2 p) {
            return sdEllipse(p, {1150, top - 16}, {62, 24});
        },
        hex(0xe8dcc8), hex(0xffffff), 0.4f);
    if (close) {
        // The child goes in before the blanket, which then covers the lower part of the body.
        drawFigure(c, person({1030, top + 60}, 260, -1, Pose::Sit, true), hex(0x1a1224), kLampRim,
                   0.9f, {-1, -0.3f});
        blanket(c, 720 + ox, 1220, top - 10, hex(0x4a5a9a), {980, top - 12}, 26);
    } else {
        V2 head{1118, top - 44};
        silhouette(c, {head.x - 50, head.y - 50, head.x + 50, head.y + 40},
                   [=](V2 p) {
                       return smoothUnion(len(p - head) - 30,
                                          sdEllipse(p, head + V2{8, -14}, {26, 18}), 4);
                   },
                   hex(0x1a1224), kLampRim, 0.9f, {-1, -0.3f});
        blanket(c, 720 + ox, 1220, top - 10, hex(0x4a5a9a), {960, top - 14}, 34);
    }
    Figure dad = person({640 + ox, 690}, 460, 1, Pose::SitReading, false);
    drawFigure(c, dad, kInk, kLampRim, 0.9f, {-1, -0.4f});
    // The book is placed from the last joint of the father's arm, so it follows when his position
    // or size changes. Drawn after him, it lies in front.
    openBook(c, dad.armA[2] + V2{6, -6}, 40, 0.35f);
    storybookFinish(c, 0.5f, 823);
}

// Both versions use the same seeds, so sky, hills and house match and just the rocket and the
// child differ in size and place.
void lightLeaving(Canvas& c, bool near) {
    starrySky(c, 831, hex(0x060a26), hex(0x14184a), hex(0x3a2a6a), 640);
    hill(c, 560, 30, hex(0x1c1638), 833);
    hill(c, 620, 24, hex(0x0e0a1c), 835, kMoonRim, 0.4f);
    house(c, {280, 630}, 70, kInk);
    if (near) {
        rocket(c, {700, 640}, {760, 380}, {980, 170}, 70);
        drawFigure(c, person({520, 640}, 180, 1, Pose::Wave, true), kInk, hex(0xffc890), 0.9f,
                   {1, -0.6f});
    } else {
        rocket(c, {640, 610}, {700, 420}, {900, 240}, 42);
        drawFigure(c, person({470, 628}, 120, 1, Pose::Wave, true), kInk, hex(0xffc890), 0.9f,
                   {1, -0.6f});
    }
    storybookFinish(c, 0.5f, 837);
}

void aloneAtWindow(Canvas& c) {
    starrySky(c, 841, hex(0x060a28), hex(0x141848), hex(0x2a2456), 580);
    // Drawn before the wall, at a spot that lies inside the arch; moved much further out, it would
    // vanish behind the wall.
    bigStar(c, {900, 190}, 7);
    Box win{640, 90, 1080, 540};
    bedroomWall(c, win, hex(0x181634), hex(0x0e0c20));
    curtains(c, win);
    floorBand(c, 650, hex(0x0c0816));
    // Moonlight on the floor through the window.
    c.fillAdd([](float x, float y) {
        if (y < 650) return Rgba{};
        // u goes from 0 at the floor line to 1 at the bottom of the picture. The patch starts as
        // wide as the window, 640 to 1080, and slides left to 380 to 880. The bed and the child
        // come later and so stand in front of the light.
        float u = (y - 650) / 70;
        float left = 640 - u * 260, right = 1080 - u * 200;
        float i = smooth(left - 30, left + 30, x) * smooth(right + 30, right - 30, x) * 0.08f;
        return Rgba{i * 0.7f, i * 0.8f, i, 0};
    });
    float top = bed(c, 40, 420, 690, false);
    blanket(c, 60, 420, top - 10, hex(0x2a3260), {300, top - 14}, 10);
    drawFigure(c, person({840, 650}, 300, 1, Pose::Stand, true), kInk, kMoonRim, 0.9f,
               {0.4f, -0.9f});
    storybookFinish(c, 0.6f, 843);
}

void diaryGlowing(Canvas& c) {
    starrySky(c, 851, hex(0x080a2c), hex(0x18184a), hex(0x2a2050), 470);
    Box win{160, 90, 520, 470};
    bedroomWall(c, win, hex(0x221a3a), hex(0x140e24));
    floorBand(c, 690, hex(0x120a18));
    silhouette(
        c, {280, 500, 1020, 700},
        [](V2 p) {
            float topBoard = sdBox(p, {650, 530}, {360, 14}, 4);
            float legs =
                std::min(sdBox(p, {320, 610}, {12, 80}, 3), sdBox(p, {980, 610}, {12, 80}, 3));
            return std::min(topBoard, legs);
        },
        hex(0x24182c), hex(0xffe0a0), 0.8f);
    // Comes after the desk so that the pages cover the edge of the board; the motes start 30
    // pixels above the book.
    openBook(c, {640, 500}, 90, 0.8f);
    motes(c, {640, 470}, 160, 40, 853);
    drawFigure(c, person({1070, 700}, 430, -1, Pose::ReachDown, true), kInk, hex(0xffe0a0), 0.9f,
               {-1, -0.2f});
    storybookFinish(c, 0.5f, 855);
}

void planetArc(Canvas& c, V2 from, V2 bend, V2 to, float r0, float r1) {
    for (int n = 1; n <= 8; ++n) {
        // Runs from 0 for planet 1 to 1 for planet 8. Planet 0 is not part of the arc; scenes that
        // need it draw it themselves.
        float t = float(n - 1) / 7;
        V2 p = bezier(from, bend, to, t);
        // The radius grows along the arc, and 5 and 6 get 1.4 times their share: with radii from
        // 16 to 26, planet 5 comes to about 30.
        drawPlanet(c, n, p, lerp(r0, r1, t) * (n == 5 || n == 6 ? 1.4f : 1.0f), 1);
    }
}

void journeyBegins(Canvas& c) {
    fillSky(c, hex(0x040618), hex(0x0c0c30), hex(0x1a1440));
    addNebula(c, {hex(0x2a2a80), hex(0x7a3a9a), hex(0xd0b0ff), 0.8f, 2, 861});
    addStars(c, 862, 1600, 720, 1);
    planetArc(c, {620, 430}, {900, 420}, {1160, 120}, 16, 26);
    glowingBody(c, {520, 330}, 9, {{330, 560}, {380, 470}, {440, 390}, {520, 330}});
    // The planet serves as the ground: its top is at 1000 - 460 = 540, and the child stands at 541
    // right above its centre. Move or resize one and the other must follow.
    drawPlanet(c, 0, {250, 1000}, 460, 1);
    drawFigure(c, person({250, 541}, 110, 1, Pose::PointUp, true), kInk, hex(0xffd9a0), 0.9f,
               {1, -0.5f});
    storybookFinish(c, 0.45f, 863);
}

// ----- The closing -----

void sleepingCastle(Canvas& c) {
    fillSky(c, hex(0x1a1448), hex(0x4a3070), hex(0x8a5a80));
    addStars(c, 871, 800, 420, 0.9f);
    drawMoon(c, {640, 230}, 120, hex(0xffe8d0));
    hill(c, 560, 30, hex(0x2a1c48), 873);
    auto castle = [](V2 p) {
        float keep = sdBox(p, {640, 430}, {110, 150}, 0);
        float wall = sdBox(p, {640, 520}, {300, 70}, 0);
        float d = std::min(keep, wall);
        for (float x : {360.0f, 500.0f, 780.0f, 920.0f}) {
            // The exact comparison works because x takes the very values in the list, which floats
            // hold exactly. The inner towers are 250 high, the outer ones 180, all from a base at
            // 590.
            float h = (x == 500 || x == 780) ? 250.0f : 180.0f;
            d = std::min(d, sdBox(p, {x, 590 - h * 0.5f}, {34, h * 0.5f}, 0));
            d = std::min(d,
                         sdPolygon(p, {{x - 46, 590 - h}, {x, 590 - h - 90}, {x + 46, 590 - h}}));
        }
        d = std::min(d, sdPolygon(p, {{520, 280}, {640, 150}, {760, 280}}));
        // Battlements along the wall.
        float merlon = sdBox({std::fmod(p.x + 1000, 40.0f), p.y}, {20, 446}, {10, 8}, 0);
        // Without this cut the blocks would repeat across the whole box; it keeps them to the 300
        // pixels of wall on each side of the middle.
        d = std::min(d, std::max(merlon, std::fabs(p.x - 640) - 300));
        return d;
    };
    silhouette(c, {300, 120, 980, 600}, castle, hex(0x1a1230), hex(0xffd8c0), 0.7f, {0, -1});
    // The windows are dark: the whole kingdom sleeps.
    // A hedge of thorns grows all around.
    silhouette(
        c, {0, 430, kW, kH},
        [](V2 p) {
            float top = 540 + 40 * (fbm(p.x / 60, 3, 875u, 4) - 0.5f) + 20 * std::sin(p.x / 90);
            // One thorn every 23 pixels, each 3 pixels wide; the next line cuts them to a strip
            // that follows the hedge and rises 18 pixels above it.
            float thorn = std::fabs(std::fmod(p.x + 997, 23.0f) - 11.5f) - 1.5f;
            float spikes = std::max(thorn, std::fabs(p.y - (top - 8)) - 10);
            return std::min(top - p.y, spikes);
        },
        hex(0x0c0a16), hex(0x8a6aa0), 0.5f);
    Rng rng(877);
    for (int i = 0; i < 16; ++i) {
        // A braced list is evaluated from left to right, so x is drawn before y and the seed gives
        // the same roses everywhere. Function arguments would not promise that order.
        V2 rose{rng.range(60, 1220), rng.range(580, 690)};
        silhouette(
            c, {rose.x - 10, rose.y - 10, rose.x + 10, rose.y + 10},
            [=](V2 p) { return len(p - rose) - 5.5f; }, hex(0xd04a6a), hex(0xffa0b0), 0.6f);
    }
    storybookFinish(c, 0.45f, 879);
}

void promiseAtWindow(Canvas& c) {
    starrySky(c, 881, hex(0x080c2a), hex(0x1a1a4c), hex(0x34285a), 560);
    bigStar(c, {760, 170}, 5);
    Box win{300, 80, 980, 580};
    bedroomWall(c, win, hex(0x1c1a3c), hex(0x120e24));
    curtains(c, win);
    floorBand(c, 660, hex(0x0e0a18));
    V2 light{0.3f, -1};
    drawFigure(c, person({720, 700}, 310, -1, Pose::PointUp, true), kInk, kMoonRim, 0.9f, light);
    // The father comes second so that his arm and body lie over the child.
    drawFigure(c, person({560, 700}, 440, 1, Pose::Hug, false), kInk, kMoonRim, 0.9f, light);
    storybookFinish(c, 0.55f, 883);
}

void diaryOnHill(Canvas& c) {
    starrySky(c, 891, hex(0x060a26), hex(0x12184a), hex(0x2a2a64), 640);
    hill(c, 590, 40, hex(0x120e24), 893, kMoonRim, 0.4f);
    Figure kid = person({640, 600}, 200, 1, Pose::SitReading, true);
    drawFigure(c, kid, kInk, hex(0xffe0a0), 0.9f, {1, -0.5f});
    // The book and the motes hang on the last joint of the child's arm, so moving the child moves
    // them too.
    openBook(c, kid.armA[2] + V2{4, -4}, 26, 0.7f);
    motes(c, kid.armA[2] + V2{0, -20}, 140, 30, 895);
    storybookFinish(c, 0.5f, 897);
}

void journeyPlanets(Canvas& c) {
    fillSky(c, hex(0x04061a), hex(0x0c0e34), hex(0x180f3a));
    addNebula(c, {hex(0x1a3a8a), hex(0x6a3aa0), hex(0xc0c0ff), 0.8f, 2.2f, 901});
    addStars(c, 902, 1500, 720, 1);
    planetArc(c, {120, 560}, {640, 200}, {1160, 520}, 30, 50);
    glowingBody(c, {660, 430}, 10, {{360, 520}, {460, 470}, {560, 440}, {660, 430}});
    storybookFinish(c, 0.4f, 903);
}

void newStarAtHome(Canvas& c) {
    fillSky(c, hex(0x040618), hex(0x0e0e36), hex(0x22184a));
    addNebula(c, {hex(0x2a2a80), hex(0x5a3a9a), hex(0xd0b0ff), 0.6f, 2, 911});
    addStars(c, 912, 1500, 720, 1);
    bigStar(c, {900, 160}, 9);
    // The same fit as at the start of the journey: 1180 - 640 = 540 is the top of the planet, and
    // the child stands at 541.
    drawPlanet(c, 0, {640, 1180}, 640, 1);
    drawFigure(c, person({640, 541}, 120, 1, Pose::PointUp, true), kInk, hex(0xffd9a0), 0.9f,
               {0.6f, -0.8f});
    storybookFinish(c, 0.45f, 913);
}

void shootingStarHome(Canvas& c) {
    starrySky(c, 921, hex(0x060a28), hex(0x181a4c), hex(0x3a2a60), 620);
    for (int i = 0; i < 50; ++i) {
        // Stops at 0.98, close to (790, 296), where the glow is widest and brightest; the star at
        // (800, 300) closes the gap. Moving the star means changing this path.
        float t = float(i) / 50;
        addGlow(c, {300 + t * 500, 120 + t * 180}, 4 + 10 * t, hex(0xfff0d0), 0.04f + 0.3f * t);
    }
    bigStar(c, {800, 300}, 5);
    hill(c, 560, 26, hex(0x1a1436), 923);
    hill(c, 630, 20, hex(0x0c0a18), 925, kMoonRim, 0.3f);
    house(c, {760, 640}, 90, kInk);
    storybookFinish(c, 0.5f, 927);
}

// The father and the child drawn among the stars as a constellation holding hands.
void constellation(Canvas& c) {
    fillSky(c, hex(0x03051a), hex(0x0a0c30), hex(0x1a1444));
    addNebula(c, {hex(0x1a2a70), hex(0x4a2a80), hex(0xb0b0ff), 0.6f, 1.8f, 931});
    addStars(c, 932, 1400, 720, 0.8f);
    // The two figures are not drawn; they serve as a source of joints. They face each other so
    // that their leading hands end up close together.
    Figure dad = person({560, 640}, 480, 1, Pose::ReachDown, false);
    Figure kid = person({760, 640}, 290, -1, Pose::ReachDown, true);
    auto lines = [&](const Figure& f) {
        std::vector<std::pair<V2, V2>> l = {{f.head, f.neck}, {f.neck, f.hip}};
        for (const auto* j : {&f.armA, &f.armB, &f.legA, &f.legB}) {
            l.push_back({(*j)[0], (*j)[1]});
            l.push_back({(*j)[1], (*j)[2]});
        }
        l.push_back({f.neck, f.armA[0]});
        l.push_back({f.neck, f.armB[0]});
        return l;
    };
    auto segs = lines(dad);
    for (auto& s : lines(kid))
        segs.push_back(s);
    // This one segment joins the two hands; everything before it belongs to one figure or the
    // other.
    segs.push_back({dad.armA[2], kid.armA[2]});
    c.fillAdd([&](float x, float y) {
        // Uses the nearest segment instead of a sum over all, so the lines do not flare where
        // several meet.
        float d = 1e9f;
        for (auto& [a, b] : segs)
            d = std::min(d, sdSegment({x, y}, a, b, 0));
        float i = gauss(d, 1.3f) * 0.35f + gauss(d, 6) * 0.05f;
        return Rgba{i * 0.8f, i * 0.9f, i, 0};
    });
    // Joints shared by several segments get a star from each, and as the light adds up they shine
    // brighter than the tips of the limbs.
    for (auto& [a, b] : segs)
        for (V2 p : {a, b})
            bigStar(c, p, 2.2f);
    bigStar(c, dad.head, 3.5f);
    bigStar(c, kid.head, 3.5f);
    hill(c, 660, 18, hex(0x0a0816), 933, kMoonRim, 0.3f);
    storybookFinish(c, 0.45f, 935);
}

void homeUnderStars(Canvas& c) {
    starrySky(c, 941, hex(0x070a28), hex(0x1c1c50), hex(0x4a3066), 600);
    // Sky objects come before the hill and house, which then hide whatever falls behind them.
    drawMoon(c, {1050, 150}, 50, hex(0xffe8c0));
    hill(c, 600, 40, hex(0x1a1438), 943);
    house(c, {520, 600}, 110, kInk);
    drawFigure(c, person({700, 612}, 150, -1, Pose::PointUp, true), kInk, kMoonRim, 0.9f,
               {0.6f, -0.8f});
    storybookFinish(c, 0.55f, 945);
}

} // namespace

void addStory(Jobs& jobs) {
    // std::function lets plain painters and the lambdas that fix a flag share one table. The table
    // ends with this function, so each job captures its own copy of the painter, not a reference
    // into it.
    const std::pair<const char*, std::function<void(Canvas&)>> scenes[] = {
        {"open-1", bedroomWindowPointing},
        {"open-2", [](Canvas& c) { bedtimeStory(c, false); }},
        {"open-3", [](Canvas& c) { lightLeaving(c, false); }},
        {"open-4", aloneAtWindow},
        {"open-5", diaryGlowing},
        {"open-6", journeyBegins},
        {"end-1", sleepingCastle},
        {"end-2", [](Canvas& c) { bedtimeStory(c, true); }},
        {"end-3", promiseAtWindow},
        {"end-4", [](Canvas& c) { lightLeaving(c, true); }},
        {"end-5", diaryOnHill},
        {"end-6", journeyPlanets},
        {"end-7", newStarAtHome},
        {"end-8", shootingStarHome},
        {"end-9", constellation},
        {"end-10", homeUnderStars},
    };
    // The paper mottle already breaks up banding, so these skip the dither.
    for (const auto& [name, draw] : scenes)
        image(jobs, std::string("Story/") + name, int(kW), int(kH), [draw = draw](Canvas& c) {
            c.setDither(false);
            draw(c);
        });
}

} // namespace assetgen
