/*
 * Checks how text is measured, broken into lines and placed, using a real font and no window. Most
 * tests build a label through the fixture, ask it for its layout and compare the lines with widths
 * taken from the font's metrics at the same size. Fields are set directly on the label, and the
 * next call to the layout or to a preferred size must reflect them. The last test lets a fitter
 * turn such sizes into the height of a rect.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/text.h"
#include "io_temp_dir.h"
#include "ui_fixture.h"
#include <filesystem>
#include <numeric>

using namespace eng;

namespace {

const char* kEnglish = "Gather the white light, dodge the barriers, and follow the pages of a lost "
                       "father's diary across a prologue and eight planets.";
const char* kChinese = "收集白色的光，躲开障碍，跟着一位失踪父亲的日记，穿过序章和八颗星球。";

struct UiText : UiFixture {
    std::shared_ptr<Font> font = h.world().assets().load<Font>("Font/站酷小薇LOGO体");

    // The rect is always 100 units high, whatever the text needs, so a test can tell a fitted
    // height from the starting one.
    Text* label(const std::string& s, float width, int size = 40, float spacing = 1) {
        Object* o = box("Label", canvas, {1280, 720}, {width, 100});
        auto* t = o->add<Text>();
        t->font = font;
        t->text = s;
        t->fontSize = size;
        t->lineSpacing = spacing;
        return t;
    }
    // The separator goes between lines only. A space rebuilds text whose spaces were dropped at
    // the breaks; an empty one shows that nothing was dropped or added.
    static std::string joined(const TextLayout& l, const std::string& sep) {
        std::string out;
        for (size_t i = 0; i < l.lines.size(); ++i)
            out += (i ? sep : "") + l.lines[i].text;
        return out;
    }
};

} // namespace

TEST_F(UiText, TheRealFontIsMeasuredWithoutAWindow) {
    ASSERT_TRUE(font);
    EXPECT_EQ(font->file, std::string(GD_ASSET_DIR) + "/Font/站酷小薇LOGO体.ttf");
    const FontMetrics* m = FontMetrics::get(font->file, 40);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(FontMetrics::get(font->file, 40), m); // opened once
    EXPECT_GT(m->lineSkip(), 40 * 0.9f);
    EXPECT_GT(m->width("WWWW"), m->width("iiii"));
    EXPECT_NEAR(m->width("光光光光"), 4 * m->width("光"), 2); // full-width glyphs
    EXPECT_EQ(FontMetrics::get("/no/such/font.ttf", 40), nullptr);
}

// The font's bytes are read once: every later face of it, at any size, reads the same copy.
TEST_F(UiText, EveryFaceOfAFontReadsTheBytesReadFirst) {
    TempDir dir;
    std::string copy = dir / "font.ttf";
    // A new path is needed, as the fixture's own font may have been read already under its usual
    // one.
    std::filesystem::copy_file(font->file, copy);
    const FontMetrics* first = FontMetrics::get(copy, 40);
    ASSERT_NE(first, nullptr);
    // With the file gone, opening the path again would fail, so the face at size 20 can only come
    // from the bytes kept in memory.
    std::filesystem::remove(copy);
    const FontMetrics* later = FontMetrics::get(copy, 20);
    ASSERT_NE(later, nullptr);
    // Half the size should give half the width; the margin of 2 allows for glyph widths being
    // rounded.
    EXPECT_NEAR(later->width("日记的页"), first->width("日记的页") / 2, 2);
}

TEST_F(UiText, EnglishWrapsBetweenWords) {
    Text* t = label(kEnglish, 600);
    const TextLayout& l = t->layout();
    ASSERT_GT(l.lines.size(), 2u);
    EXPECT_EQ(joined(l, " "), kEnglish); // nothing lost, spaces at the breaks dropped
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, 600.01f);
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
    }
    // Each break is needed: the next word would not have fitted.
    const FontMetrics* m = t->metrics();
    // The last line is left out, since no word follows it.
    for (size_t i = 0; i + 1 < l.lines.size(); ++i) {
        // If the next line is a single word, find() gives npos and substr() takes the whole line,
        // which is still the word wanted.
        std::string next = l.lines[i + 1].text.substr(0, l.lines[i + 1].text.find(' '));
        EXPECT_GT(m->width(l.lines[i].text + " " + next), 600);
    }
}

TEST_F(UiText, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    Text* t = label(kChinese, 7 * 40 + 10); // about seven characters a line
    const TextLayout& l = t->layout();
    ASSERT_GT(l.lines.size(), 3u);
    EXPECT_EQ(joined(l, ""), kChinese);
    for (const TextLine& line : l.lines) {
        // rfind() with position 0 looks only at the start of the line, so a result of 0 would mean
        // the line begins with the mark.
        EXPECT_NE(line.text.rfind("，", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
    }
}

TEST_F(UiText, PreferredHeightGrowsWithWrappingAndLineSpacing) {
    struct Case {
        const char* text;
        float width;
        float spacing;
    };
    // Two groups of three, one for each text. Inside a group the height must rise at every step,
    // so the order of the rows matters.
    const Case cases[] = {{kEnglish, 1600, 1}, {kEnglish, 600, 1}, {kEnglish, 600, 1.5f},
                          {kChinese, 1600, 1}, {kChinese, 400, 1}, {kChinese, 400, 1.5f}};
    float previous = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        Text* t = label(c.text, c.width, 40, c.spacing);
        const TextLayout& l = t->layout();
        float n = static_cast<float>(l.lines.size());
        // The first line counts in full and the spacing scales only the steps after it: three
        // lines at 1.5 take 1 + 2 * 1.5 = 4 line heights.
        EXPECT_NEAR(t->preferredHeight(), l.lineHeight + (n - 1) * l.lineHeight * c.spacing, 1e-3);
        if (i % 3) { // narrower, then more spacing
            EXPECT_GT(t->preferredHeight(), previous);
        }
        // Kept as a plain number because the label is destroyed before the next case.
        previous = t->preferredHeight();
        h.world().destroy(&t->object());
    }
}

TEST_F(UiText, LinesArePlacedByTheAlignment) {
    Text* t = label("one\ntwo words", 1000);
    // Positions are measured from the middle of the rect, so it runs from -500 to 500 across and
    // from -200 to 200 upwards.
    t->object().get<RectTransform>()->sizeDelta = {1000, 400};
    t->alignment = TextAnchor::LowerRight;
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].text, "one");
    EXPECT_NEAR(l.lines[1].x + l.lines[1].width, 500, 1e-3);          // right edge of the rect
    EXPECT_NEAR(l.lines[1].baseline - l.descent, -200, l.lineHeight); // near the bottom
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, l.lineHeight, 1e-3);
    t->alignment = TextAnchor::UpperCenter;
    const TextLayout& top = t->layout();
    EXPECT_NEAR(top.lines[0].x + top.lines[0].width / 2, 0, 1e-3);
    EXPECT_NEAR(top.lines[0].baseline, 200 - top.ascent, 1e-3);
}

TEST_F(UiText, UnwrappedWidthLongWordsAndEmptyText) {
    Text* t = label(kEnglish, 600);
    float one = t->metrics()->width(kEnglish);
    // The preferred width is that of the whole text on one line, even though the label wraps at
    // 600.
    EXPECT_NEAR(t->preferredWidth(), one, 1e-3);
    t->wrap = false;
    EXPECT_EQ(t->layout().lines.size(), 1u);

    t->wrap = true;
    t->text = "Supercalifragilisticexpialidocious";
    t->object().get<RectTransform>()->sizeDelta.x = 200;
    const TextLayout& l = t->layout();
    EXPECT_GT(l.lines.size(), 1u); // a word wider than the line is cut
    // Joining with nothing gives the word back, so the cut adds no hyphen and loses no letter.
    EXPECT_EQ(joined(l, ""), t->text);

    t->text = "";
    EXPECT_EQ(t->preferredHeight(), 0);
    t->font.reset();
    t->text = "no font";
    EXPECT_TRUE(t->layout().lines.empty());
}

TEST_F(UiText, ContentSizeFitterTakesTheLabelsHeight) {
    Text* t = label(kChinese, 400);
    auto* fitter = t->object().add<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->fit();
    EXPECT_NEAR(t->object().get<RectTransform>()->size().y, t->preferredHeight(), 1e-3);
    // Above the 100 units that label() gave the rect, so the fitter really had to change it.
    EXPECT_GT(t->preferredHeight(), 100);

    // Fitted to its children: from its top edge down to the lowest child.
    Object* content = box("Content", canvas, {1280, 720}, {500, 10});
    auto& crt = rect(content);
    // With the pivot on the top edge, a change of height moves only the bottom edge.
    crt.pivot = {0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        auto& item = rect(box("Item", content, {}, {500, 120}));
        item.anchorMin = item.anchorMax = {0.5f, 1};
        item.pivot = {0.5f, 1};
        item.anchoredPosition = {0, -150.0f * i};
    }
    auto* f = content->add<ContentSizeFitter>();
    f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    h.step(); // fitters also fit after every frame
    // The items start 0, 150 and 300 units below the top, and the last ends at 420. The gaps of 30
    // count too: the items alone would add up to 360.
    EXPECT_NEAR(crt.size().y, 2 * 150 + 120, 1e-3);
}
