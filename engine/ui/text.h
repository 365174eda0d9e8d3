#pragma once
#include "engine/assets/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_layout.h"
#include <memory>
#include <string>

namespace eng {

class FontMetrics;

// Where a label's block of lines sits in its rectangle, as on a 3 × 3 grid.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The lines of a label as the core measured them; the front end draws exactly these. Lengths
// are canvas units in the label's own space.
struct TextLayout {
    std::vector<TextLine> lines;
    float ascent = 0, descent = 0;
    float lineHeight = 0; // the font's line height; lines are lineHeight × lineSpacing apart
    float height = 0;     // of the block: one line height plus the advances to the last line
    float width = 0;      // of the widest line
};

// A text label measured with the real font (opened at fontSize pixels, one pixel per canvas
// unit). Lines wrap at the rectangle's width when `wrap` is set (a rectangle of no width does
// not wrap), otherwise they run on; lines below the rectangle are still laid out (nothing is
// cut off). A label without a font has no lines.
class Text : public Graphic {
  public:
    static void describe(TypeBuilder<Text>& t);
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    // The width of the longest line when nothing wraps.
    float preferredWidth();
    // The height of the block at the rectangle's current width; 0 for an empty label.
    float preferredHeight();
    // The lines placed in the rectangle by the alignment.
    const TextLayout& layout();
    // The font's face at fontSize, or null.
    const FontMetrics* metrics() const;

  private:
    struct Key {
        std::string text, file;
        int size = 0;
        float lineSpacing = 0, maxWidth = 0;
        TextAnchor alignment{};
        Rect rect;
        bool operator==(const Key&) const = default;
    };
    const TextLayout& build(const Key& key, TextLayout& out, Key& last, bool& valid);
    Key key(float maxWidth, Rect rect) const;

    TextLayout layout_, unwrapped_;
    Key layoutKey_, unwrappedKey_;
    bool layoutValid_ = false, unwrappedValid_ = false;
};

} // namespace eng
