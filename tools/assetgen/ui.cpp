// Interface plates: panels, buttons, sliders, toggles, word cards, the diary's paper.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

// The midpoint in pixel units. On the 320 by 128 card it is (160, 64), and the painters place
// their shapes relative to it.
V2 centre(const Canvas& c) {
    return {float(c.width()) * 0.5f, float(c.height()) * 0.5f};
}
// Half extents of the plate after leaving `inset` pixels free on every side for the glow or
// shadow. On a 512 pixel canvas an inset of 10 gives 246, so the plate runs from 10 to 502. The
// inset must stay below half the shorter side, or an extent turns negative.
V2 halfSize(const Canvas& c, float inset) {
    return {float(c.width()) * 0.5f - inset, float(c.height()) * 0.5f - inset};
}

// A rounded translucent plate with a soft glowing border. The fill only changes near the
// edges, so the middle stretches cleanly when drawn nine-sliced.
void panel(Canvas& c, Color fill, Color edge, float opacity) {
    V2 o = centre(c), half = halfSize(c, 10);
    c.fillOver([&](float x, float y) {
        // d is negative inside the plate, zero on its outline and positive outside, and everything
        // below is keyed to it. With a 10 pixel inset and a 44 pixel corner radius, the corners
        // end 54 pixels from the canvas edge, so nine-slice borders have to be at least that wide.
        float d = sdBox({x, y}, o, half, 44);
        float inner = smooth(-30, 0, d);
        Color col = mix(fill, edge, inner * 0.25f);
        // The border line peaks at d = -4, four pixels inside the outline, with a narrower white
        // core on the same centre. The alpha below uses the same offset, so the line is more solid
        // than the translucent middle. Move all three together.
        col = mix(col, edge, gauss(d + 4, 1.8f));
        col = mix(col, hex(0xffffff), gauss(d + 4, 0.9f) * 0.4f);
        float a = cover(d, 1.2f) * (opacity + (1 - opacity) * gauss(d + 4, 2.2f));
        Rgba body = paint(col, a);
        // The last halo value, 9.5, stays just under the 10 pixel inset, and the other inset
        // plates pair theirs the same way, such as 7.5 with 8. Widen the inset along with the
        // glow, or the canvas edge may cut it off.
        Rgba glow = paint(edge, halo(d, 3, 9.5f) * 0.35f);
        return stack(body, glow);
    });
}

// A glowing pill (or disc when square) with a highlight along the top.
void button(Canvas& c, Color top, Color bottom, Color rim) {
    V2 o = centre(c), half = halfSize(c, 8);
    // Taking the shorter half extent as the radius makes the ends full half circles. At 384 by 128
    // the halves are 184 and 56, giving a pill; at 128 by 128 both are 56, giving a disc.
    float radius = std::min(half.x, half.y);
    float h = half.y * 2;
    c.fillOver([&](float x, float y) {
        float d = sdBox({x, y}, o, half, radius);
        float t = clamp01((y - (o.y - half.y)) / h);
        Color col = mix(top, bottom, t);
        // The highlight is a horizontal band above the middle: for a half height of 56 it centres
        // 30.8 pixels above the centre. The reversed smooth limits fade it out between 16 and 4
        // pixels inside the outline, which keeps it off the rim.
        float sheen = gauss(y - (o.y - half.y * 0.55f), half.y * 0.3f) * smooth(-4, -16, d) * 0.25f;
        col = mix(col, hex(0xffffff), sheen);
        col = mix(col, rim, gauss(d + 3, 1.8f) * 0.9f);
        Rgba body = paint(col, cover(d, 1.2f) * 0.95f);
        Rgba glow = paint(rim, halo(d, 3, 7.5f) * 0.5f);
        return stack(body, glow);
    });
}

// Draws both slider layers with one outline, so the fill lies exactly over the track. The empty
// track is dark with a light rim and no glow; the fill runs from blue to violet across the canvas
// width and has a halo.
void sliderTrack(Canvas& c, bool fill) {
    V2 o = centre(c), half = halfSize(c, 5);
    c.fillOver([&](float x, float y) {
        float d = sdBox({x, y}, o, half, half.y);
        if (!fill) {
            Color col = mix(hex(0x10183a), hex(0x8ab0ff), gauss(d + 1.5f, 1.2f));
            return paint(col, cover(d) * (0.6f + 0.4f * gauss(d + 1.5f, 1.2f)));
        }
        Color col = mix(hex(0x5ad0ff), hex(0xc080ff), x / float(c.width()));
        col = mix(col, hex(0xffffff), gauss(y - (o.y - half.y * 0.4f), 3) * 0.4f);
        return stack(paint(col, cover(d)), paint(hex(0x80c0ff), halo(d, 2, 4.5f) * 0.5f));
    });
}

// The knob has a fixed radius of 20 pixels and does not scale with the canvas. At 64 by 64 that
// leaves 12 pixels around it, just more than the 11.5 given to the halo.
void sliderHandle(Canvas& c) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        // The white spot is centred up and to the left of the middle, so the knob looks lit from
        // that side.
        Color col = mix(hex(0xffffff), hex(0xa8c8ff), smooth(0, 22, len(p - V2{o.x - 5, o.y - 6})));
        col = mix(col, hex(0x6a9aff), gauss(r - 19, 1.5f) * 0.8f);
        return stack(paint(col, cover(r - 20, 1.2f)),
                     paint(hex(0x80b0ff), halo(r - 20, 5, 11.5f) * 0.6f));
    });
}

void toggle(Canvas& c, bool on) {
    V2 o = centre(c);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        // Taking the absolute distance from radius 34 and subtracting 3 turns a circle into a band
        // from 31 to 37. The disc of the on state ends at 37 too, so both states have the same
        // outer size.
        float ring = std::fabs(r - 34) - 3;
        // The larger of the two coverages is used rather than their sum, so the faint fill does
        // not brighten the ring where they overlap.
        if (!on) return paint(hex(0xb0c0e0), std::max(cover(ring) * 0.7f, cover(r - 34) * 0.12f));
        // The two strokes share the point (-4, 13) relative to the centre, and the smaller
        // distance joins them into one tick. Move that point in both calls or the tick breaks
        // apart.
        float tick = std::min(sdSegment(p, {o.x - 16, o.y + 1}, {o.x - 4, o.y + 13}, 5),
                              sdSegment(p, {o.x - 4, o.y + 13}, {o.x + 18, o.y - 12}, 5));
        Color col = mix(hex(0x6ae0ff), hex(0x3a7aff), clamp01((y - o.y + 34) / 68));
        col = mix(col, hex(0xffffff), std::max(cover(tick), cover(ring) * 0.6f));
        Rgba disc = paint(col, cover(r - 37, 1.2f));
        return stack(disc, paint(hex(0x5ab0ff), halo(r - 37, 4, 10.5f) * 0.6f));
    });
}

// A paper word card: warm paper with fibres, a thin brown line and a soft drop shadow.
void card(Canvas& c) {
    V2 o = centre(c), half = halfSize(c, 8);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdBox(p, o, half, 14);
        // Dividing x by 3 but y by 14 stretches the noise vertically, which gives upright fibres;
        // the second layer adds broad blotches. The weights sum to 1, so the mix keeps the range
        // of the noise.
        float fibres = fbm(x / 3, y / 14, 211u, 3) * 0.5f + fbm(x / 30, y / 30, 213u, 4) * 0.5f;
        Color paper = mix(hex(0xeadcbc), hex(0xfcf4e0), fibres);
        paper = mix(paper, hex(0xc8a878), smooth(-14, 0, d) * 0.35f);
        paper = mix(paper, hex(0x8a6a40), gauss(d + 5, 0.9f) * 0.6f);
        Rgba body = paint(paper, cover(d, 1.2f));
        // The shadow is the same box moved 2 pixels right and 4 down. It goes second in stack,
        // which puts it beneath the paper.
        float sd = sdBox(p, {o.x + 2, o.y + 4}, half, 14);
        return stack(body, paint(hex(0x000000), halo(sd, 3, 7.5f) * 0.35f));
    });
}

// The empty place a card drops into: a dashed rounded outline.
void slot(Canvas& c) {
    V2 o = centre(c), half = halfSize(c, 8);
    // Treats the outline as a rectangle with square corners. At 320 by 128 the halves are 152 and
    // 56, giving 832 pixels.
    float perimeter = 2 * (half.x + half.y) * 2;
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdBox(p, o, half, 16);
        // Position along the outline, approximated by the angle, drives the dashes.
        V2 q = p - o;
        // Dividing by the half extents first evens out the angle on a wide box. The result runs
        // from 0 to the perimeter, starting at the left side, and the sine below makes one dash
        // about every 44 pixels.
        float along = (std::atan2(q.y / half.y, q.x / half.x) + kPi) / kTau * perimeter;
        float dash = smooth(0.3f, 0.5f, 0.5f + 0.5f * std::sin(along / 7));
        // A stroke 3.2 pixels thick, centred 3 pixels inside the outline and cut by the dash
        // pattern.
        float line = cover(std::fabs(d + 3) - 1.6f) * dash;
        return paint(hex(0xffffff), std::max(line * 0.8f, cover(d) * 0.08f));
    });
}

// A scalloped gold medal with a star and two ribbon tails. The coordinates are absolute and fit a
// 256 by 256 canvas; the centre sits above the middle to leave room for the tails, which reach y =
// 242.
void badge(Canvas& c) {
    V2 o{128, 116};
    std::vector<V2> starShape = starPolygon(o, 5, 46, 19, 0);
    std::vector<V2> ribbonL = {{88, 170}, {114, 176}, {100, 242}, {86, 226}, {70, 236}};
    // The mirror image of the left tail about x = 128: each pair of x values adds up to 256, such
    // as 88 and 168. Edit both lists together.
    std::vector<V2> ribbonR = {{168, 170}, {142, 176}, {156, 242}, {170, 226}, {186, 236}};
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float r = len(p - o);
        float ribbon = std::min(sdPolygon(p, ribbonL), sdPolygon(p, ribbonR));
        Color rib = mix(hex(0x3a5ad0), hex(0x1a2a80), clamp01((y - 170) / 70));
        Rgba ribbons = paint(rib, cover(ribbon));
        float medal = r - 86;
        float t = clamp01((y - o.y + 86) / 172);
        Color gold = mix(hex(0xffe8a0), hex(0xc08a2a), t);
        // The radius swings between 86 and 94, making 24 teeth around the rim. The count has to be
        // whole so the wave meets itself where atan2 jumps from pi to -pi. The medal body ends at
        // 86, so just the teeth show beyond it.
        float teeth = r - 90 - 4 * std::sin(std::atan2(p.y - o.y, p.x - o.x) * 24);
        gold = mix(gold, hex(0x8a5a1a), gauss(r - 70, 1.6f) * 0.7f);
        gold = mix(gold, hex(0xfff6d0), gauss(r - 67, 1.2f) * 0.6f);
        float st = sdPolygon(p, starShape) - 2;
        Color face = mix(hex(0xfff8e0), hex(0xffd060), clamp01((y - o.y + 46) / 92));
        gold = mix(gold, face, cover(st));
        gold = mix(gold, hex(0x9a6a20), gauss(st, 1.2f) * 0.6f);
        Rgba edge = paint(mix(hex(0xe0b050), hex(0x9a6a20), t), cover(teeth));
        Rgba body = paint(gold, cover(medal, 1.2f));
        Rgba glow = paint(hex(0xffd070), halo(teeth, 6, 20) * 0.4f);
        // Front to back: medal, teeth, ribbons, glow. The ribbons start at y = 170, behind the
        // medal, so their upper ends are hidden.
        return stack(body, stack(edge, stack(ribbons, glow)));
    });
}

// Old paper with fibres, faint ruled lines and darker edges.
void diaryPage(Canvas& c) {
    V2 o = centre(c), half = halfSize(c, 16);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        // Slow noise shifts the distance a little either way, so the sheet gets an uneven edge
        // instead of a straight cut. Shading, cover and shadow all use the shifted d and so follow
        // the same edge.
        float wobble = 4 * (fbm(x / 60, y / 60, 221u, 3) - 0.5f);
        float d = sdBox(p, o, half, 18) + wobble;
        float fibres = fbm(x / 8, y / 30, 223u, 3) * 0.3f + fbm(x / 90, y / 90, 225u, 5) * 0.7f;
        Color paper = mix(hex(0xe2cfa6), hex(0xfaf0d8), fibres);
        paper = mix(paper, hex(0xb8925a), smooth(-90, 0, d) * 0.45f);
        // A line falls where the remainder is 32, so at y = 182, 246 and so on to 886, twelve in
        // all. The upper limit of 930 drops the next one at 950.
        float rule =
            gauss(std::fmod(y - 150, 64.0f) - 32, 0.9f) * (y > 150 && y < 930 ? 1.0f : 0.0f);
        // The ruling fades in between 60 and 140 pixels from either side. The 1024 is the canvas
        // width, so it must change with the size given in addUi.
        paper = mix(paper, hex(0x8aa0c8), rule * 0.35f * smooth(60, 140, std::min(x, 1024 - x)));
        paper = mix(paper, hex(0xd08080), gauss(x - 120, 0.9f) * 0.35f);
        Rgba body = paint(paper, cover(d, 1.5f));
        return stack(body, paint(hex(0x000000), halo(d, 5, 14) * 0.35f));
    });
}

// A deep blue cloth cover with a gilded border, corner pieces and a star-and-planet emblem.
void diaryCover(Canvas& c) {
    V2 o = centre(c), half = halfSize(c, 16);
    std::vector<V2> emblem = starPolygon({o.x, o.y - 20}, 5, 170, 70, 0);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdBox(p, o, half, 28);
        float weave = fbm(x / 7, y / 7, 231u, 2) * 0.15f + fbm(x / 120, y / 120, 233u, 4) * 0.85f;
        Color cloth = mix(hex(0x0e1840), hex(0x24346e), weave);
        cloth = mix(cloth, hex(0x060a20), smooth(-120, 0, d) * 0.5f);
        float spine = gauss(x - 70, 14);
        cloth = mix(cloth, hex(0x060a1e), spine * 0.6f);
        // Each outline here is an absolute distance less half the line's thickness: 3 gives a 6
        // pixel line and 1.2 a 2.4 pixel one. The second frame lies 16 pixels inside the first.
        float border = std::fabs(sdBox(p, o, {half.x - 56, half.y - 56}, 20)) - 3;
        float border2 = std::fabs(sdBox(p, o, {half.x - 72, half.y - 72}, 14)) - 1.2f;
        float star = std::fabs(sdPolygon(p, emblem)) - 3;
        float orbit = std::fabs(sdEllipse(p, {o.x, o.y - 10}, {270, 90})) - 3.5f;
        // The planet sits on the orbit line: from the ellipse's centre it is at (215, -54), and
        // (215/270)² + (54/90)² is about 0.99. Shift the orbit and this point together.
        float planet = len(p - V2{o.x + 215, o.y - 64}) - 26;
        float corners = 1e9f;
        for (V2 k : {V2{-1, -1}, V2{1, -1}, V2{1, 1}, V2{-1, 1}}) {
            // k holds the signs of one corner. The right angle of the triangle lies 10 pixels in
            // from the cover's side, and its legs run 110 pixels back towards the middle.
            V2 cc{o.x + k.x * (half.x - 10), o.y + k.y * (half.y - 10)};
            corners = std::min(
                corners,
                sdPolygon(p, {{cc.x, cc.y}, {cc.x - k.x * 110, cc.y}, {cc.x, cc.y - k.y * 110}}));
        }
        // The smallest distance joins all the ornaments into one shape, so they share a single
        // gold gradient and overlaps are not gilded twice.
        float gilt = std::min({border, border2, star, orbit, planet, corners});
        Color gold = mix(hex(0xf4d890), hex(0xb08030), clamp01((x + y) / 2048));
        cloth = mix(cloth, gold, cover(gilt));
        Rgba body = paint(cloth, cover(d, 1.5f));
        return stack(body, paint(hex(0x000000), halo(d, 6, 14) * 0.45f));
    });
}

// A decorative banner for the game's title, text added by the game.
void titlePlate(Canvas& c) {
    V2 o = centre(c);
    V2 half{430, 80};
    // The stars are centred 470 pixels from the middle and reach 26, while the plate ends at 430,
    // which leaves a gap of 14 pixels on each side.
    std::vector<V2> left = starPolygon({o.x - 470, o.y}, 4, 26, 7, 0);
    std::vector<V2> right = starPolygon({o.x + 470, o.y}, 4, 26, 7, 0);
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdBox(p, o, half, 80);
        Color col = mix(hex(0x3a2a80), hex(0x141a4a), clamp01((y - o.y + 80) / 160));
        // Multiplying by cover(d + 10) confines the violet sheen to the area inside the gold line,
        // which lies at d = -9.
        col = mix(col, hex(0x6a5ac0), gauss(y - (o.y - 50), 16) * 0.35f * cover(d + 10));
        col = mix(col, hex(0xf4d890), gauss(d + 9, 1.5f));
        col = mix(col, hex(0xf4d890), gauss(d + 16, 0.8f) * 0.6f);
        Rgba body = paint(col, cover(d, 1.2f) * 0.92f);
        float stars = std::min(sdPolygon(p, left), sdPolygon(p, right));
        Rgba ends = paint(hex(0xfff0c0), cover(stars));
        // One halo around the nearer of plate and stars, so their glows merge without a brighter
        // patch between them.
        Rgba glow = paint(hex(0x8a7aff), halo(std::min(d, stars), 8, 30) * 0.45f);
        return stack(ends, stack(body, glow));
    });
}

void tipFrame(Canvas& c) {
    V2 o = centre(c), half = halfSize(c, 14);
    // A few sparkles spread along the top and bottom edges, each its own size.
    struct Sparkle {
        V2 at;
        float size;
    };
    std::vector<Sparkle> sparkles;
    const float top[] = {0.14f, 0.47f, 0.83f}, bottom[] = {0.27f, 0.62f, 0.93f};
    for (int i = 0; i < 3; ++i) {
        // The fractions run along the plate's width. At 768 wide the half extent is 370, so 0.14
        // lands at x = 14 + 0.14 * 740 = 117.6. Sizes alternate 14, 20, 14 on top and 18, 12, 18
        // below.
        sparkles.push_back(
            {{o.x - half.x + top[i] * half.x * 2, o.y - half.y}, 14.0f + 6 * float(i % 2)});
        sparkles.push_back(
            {{o.x - half.x + bottom[i] * half.x * 2, o.y + half.y}, 18.0f - 6 * float(i % 2)});
    }
    c.fillOver([&](float x, float y) {
        V2 p{x, y};
        float d = sdBox(p, o, half, 36);
        Color col = mix(hex(0x101c48), hex(0x1a2a60), clamp01(y / float(c.height())));
        col = mix(col, hex(0x9ad0ff), gauss(d + 5, 1.6f));
        col = mix(col, hex(0x9ad0ff), gauss(d + 12, 0.7f) * 0.35f);
        float spark = 0;
        for (const Sparkle& s : sparkles) {
            V2 q = p - s.at;
            // The product of the offsets is zero along both axes, which draws a four-pointed star:
            // (8, 0) keeps the full 1, while (4, 4) falls to 1 / 9. The smooth factor then fades
            // the arms out at the sparkle's size.
            spark = std::max(spark, 1.0f / (1.0f + std::fabs(q.x * q.y) * 0.5f) *
                                        smooth(s.size, 2, len(q)));
        }
        Rgba body = paint(col, cover(d, 1.2f) * 0.88f);
        Rgba glow = paint(hex(0x6ab0ff), halo(d, 4, 13) * 0.4f);
        return stack(paint(hex(0xffffff), clamp01(spark)), stack(body, glow));
    });
}

void white(Canvas& c) {
    c.fillOver([](float, float) { return paint(hex(0xffffff), 1); });
}

} // namespace

// Registers each plate under its output name with its pixel size. The handle, toggle, badge, diary
// and title painters contain fixed pixel measures, so resizing them here alone would misplace
// their details.
void addUi(Jobs& jobs) {
    image(jobs, "UI/panel", 512, 512,
          [](Canvas& c) { panel(c, hex(0x0c1640), hex(0x7aa8ff), 0.82f); });
    image(jobs, "UI/panel_light", 512, 512,
          [](Canvas& c) { panel(c, hex(0x5a78c0), hex(0xe0ecff), 0.55f); });
    image(jobs, "UI/button", 384, 128,
          [](Canvas& c) { button(c, hex(0x4a7ae0), hex(0x2a3aa0), hex(0xa0d0ff)); });
    image(jobs, "UI/button_round", 128, 128,
          [](Canvas& c) { button(c, hex(0x4a7ae0), hex(0x2a3aa0), hex(0xa0d0ff)); });
    image(jobs, "UI/slider_bg", 512, 32, [](Canvas& c) { sliderTrack(c, false); });
    image(jobs, "UI/slider_fill", 512, 32, [](Canvas& c) { sliderTrack(c, true); });
    image(jobs, "UI/slider_handle", 64, 64, sliderHandle);
    image(jobs, "UI/toggle_on", 96, 96, [](Canvas& c) { toggle(c, true); });
    image(jobs, "UI/toggle_off", 96, 96, [](Canvas& c) { toggle(c, false); });
    image(jobs, "UI/card", 320, 128, card);
    image(jobs, "UI/slot", 320, 128, slot);
    image(jobs, "UI/badge", 256, 256, badge);
    image(jobs, "UI/diary_page", 1024, 1024, diaryPage);
    image(jobs, "UI/diary_cover", 1024, 1024, diaryCover);
    image(jobs, "UI/title", 1024, 256, titlePlate);
    image(jobs, "UI/tip_frame", 768, 384, tipFrame);
    image(jobs, "UI/fade", 8, 8, white);
    image(jobs, "UI/white", 8, 8, white);
}

} // namespace assetgen
