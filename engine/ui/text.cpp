/*
 * Breaks a label's text into lines and places them in its rectangle. layout and preferredWidth
 * each describe their request as a Key and pass it to build, which measures again when the key
 * differs from the one their cache was built with. Since the key is compared on each call, fields
 * may be written freely without marking anything dirty.
 */
#include "engine/ui/text.h"
#include "engine/assets/fields.h"
#include "engine/base/scene.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/rect_transform.h"
#include <algorithm>

namespace eng {

void Text::describe(TypeBuilder<Text>& t) {
    t.field<std::string>("text", &Text::text)
        .field<std::shared_ptr<Font>>("font", &Text::font)
        .field<int>("fontSize", &Text::fontSize)
        .field<float>("lineSpacing", &Text::lineSpacing)
        .field<Color>("color", &Text::color)
        .field<TextAnchor>("alignment", &Text::alignment)
        .field<bool>("wrap", &Text::wrap)
        .field<bool>("raycastTarget", &Text::raycastTarget);
}

// A font that will not open is said once, with its reason, and its texts are measured as the
// boxes drawn in their place: a broken font shows, and the layout around it holds.
const FontMetrics* Text::metrics() const {
    if (!font || font->file.empty()) return nullptr;
    // The failure is remembered on the shared font, so other labels using it neither retry nor log
    // again.
    if (!font->broken.empty()) return FontMetrics::boxes(fontSize);
    std::string why;
    if (const FontMetrics* m = FontMetrics::get(font->file, fontSize, &why)) return m;
    // A bad size is the label's doing, so the font is not marked broken for it.
    if (fontSize <= 0) return nullptr;
    font->broken = "cannot be opened (" + why + ")";
    if (Scene* s = object().scene())
        s->log().line(font->file + ": " + font->broken + "; its texts draw as boxes");
    return FontMetrics::boxes(fontSize);
}

Text::Key Text::key(float maxWidth, Rect rect) const {
    return {text, font ? font->file : std::string(), fontSize, lineSpacing, maxWidth, alignment,
            rect};
}

const TextLayout& Text::build(const Key& k, TextLayout& out, Key& last, bool& valid) {
    // valid is needed because an empty label's first key could equal the default one.
    if (valid && k == last) return out;
    last = k;
    valid = true;
    out = {};
    const FontMetrics* m = metrics();
    if (!m) return out;
    out.lines = breakLines(*m, k.text, k.maxWidth);
    out.ascent = m->ascent();
    out.descent = m->descent();
    out.lineHeight = m->lineSkip();
    float advance = out.lineHeight * k.lineSpacing;
    size_t n = out.lines.size();
    // The test for 0 also keeps the unsigned n - 1 from wrapping. Three lines of height 20 at
    // spacing 1.5 give 20 + 30 * 2 = 80.
    out.height = n == 0 ? 0 : out.lineHeight + advance * static_cast<float>(n - 1);
    for (const TextLine& l : out.lines)
        out.width = std::max(out.width, l.width);

    // Relies on TextAnchor being listed row by row: MiddleRight is 5, so column 2, row 1.
    int column = static_cast<int>(k.alignment) % 3, row = static_cast<int>(k.alignment) / 3;
    const Rect& r = k.rect;
    float top = row == 0   ? r.y + r.height
                : row == 1 ? r.center().y + out.height / 2
                           : r.y + out.height;
    for (size_t i = 0; i < n; ++i) {
        TextLine& l = out.lines[i];
        // y points up, so baselines go down from the top by one ascent and then an advance per
        // line.
        l.baseline = top - out.ascent - advance * static_cast<float>(i);
        l.x = column == 0   ? r.x
              : column == 1 ? r.center().x - l.width / 2
                            : r.x + r.width - l.width;
    }
    return out;
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // A maximum width of 0 means no wrapping.
    return build(key(wrap ? r.width : 0, r), layout_, layoutKey_, layoutValid_);
}

float Text::preferredWidth() {
    // Has its own cache, so alternating with layout does not make the two evict each other.
    return build(key(0, {}), unwrapped_, unwrappedKey_, unwrappedValid_).width;
}

float Text::preferredHeight() {
    return layout().height;
}

} // namespace eng
