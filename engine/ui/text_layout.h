#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FontMetrics;

// One laid-out line of a label: its text, where it starts (x of its left end) and its baseline,
// in the label's own space (origin at the pivot, y up, canvas units), and its advance width.
struct TextLine {
    std::string text;
    float x = 0;
    float baseline = 0;
    float width = 0;
};

// Breaks text into lines at its newlines and, when maxWidth > 0, wherever a line would grow
// wider than maxWidth: between words for Latin text (the spaces at a break vanish) and between
// any two characters of Chinese or Japanese text, never before closing punctuation ("，。！？）"
// and the like) or after opening punctuation. A word wider than a whole line is cut between
// characters. x and baseline are left at 0.
std::vector<TextLine> breakLines(const FontMetrics& font, std::string_view text, float maxWidth);

} // namespace eng
