#include "engine/ui/text_layout.h"
#include "engine/ui/font_metrics.h"
#include <algorithm>

namespace eng {

namespace {

struct Cell {
    char32_t cp;
    std::string_view bytes;
};

// Decodes UTF-8; a malformed byte becomes one cell of its own (the font draws it as missing).
std::vector<Cell> decode(std::string_view s) {
    std::vector<Cell> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.push_back({0xFFFD, s.substr(i, 1)});
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({cp, s.substr(i, n)});
        i += n;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool isClosing(char32_t c) {
    static constexpr std::u32string_view set = U"，。、；：！？）》」』】〕〉’”…．｝］,.!?;:)]}%";
    return set.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    static constexpr std::u32string_view set = U"（《「『【〔〈‘“([{";
    return set.find(c) != std::u32string_view::npos;
}

// Whether a line may end between two neighbouring characters.
bool breakBetween(char32_t prev, char32_t cur) {
    if (isSpace(prev)) return true;
    if (isClosing(cur) || isOpening(prev)) return false;
    return isCjk(cur) || isCjk(prev);
}

struct Segment {
    std::string text;
    bool space;
};

std::vector<Segment> segments(const std::vector<Cell>& cells) {
    std::vector<Segment> out;
    for (size_t i = 0; i < cells.size(); ++i) {
        bool space = isSpace(cells[i].cp);
        bool fresh = i == 0 || space != isSpace(cells[i - 1].cp) ||
                     (!space && breakBetween(cells[i - 1].cp, cells[i].cp));
        if (fresh) out.push_back({{}, space});
        out.back().text += cells[i].bytes;
    }
    return out;
}

// Greedy filling. Measuring the whole line for every candidate would cost a shaping pass per
// character, so pieces are summed and the line is measured whole only when the sum comes close
// to the limit (rounding and kerning make the sum differ from the whole by a little).
class LineBreaker {
  public:
    LineBreaker(const FontMetrics& font, float maxWidth, std::vector<TextLine>& out)
        : font_(font), maxWidth_(maxWidth), out_(out) {}

    void paragraph(std::string_view text) {
        clear();
        std::string spaces;
        bool wrapped = false; // a line of this paragraph has been cut; its spaces vanish
        for (Segment& s : segments(decode(text))) {
            if (s.space) {
                spaces += s.text;
                continue;
            }
            std::string gap = wrapped && line_.empty() ? std::string() : spaces;
            spaces.clear();
            if (tryAppend(gap + s.text)) continue;
            if (!line_.empty()) {
                emit();
                wrapped = true;
            } else if (!gap.empty()) {
                tryAppend(gap); // leading spaces of the paragraph stay on its first line
            }
            if (tryAppend(s.text)) continue;
            cutWord(s.text);
            wrapped = true;
        }
        emit();
    }

  private:
    float margin(int pieces) const {
        return static_cast<float>(pieces) + 0.15f * static_cast<float>(font_.pixelSize());
    }

    bool tryAppend(const std::string& piece) {
        float estimate = width_ + font_.width(piece);
        if (maxWidth_ <= 0 || estimate + margin(pending_ + 1) <= maxWidth_) {
            line_ += piece;
            width_ = estimate;
            ++pending_;
            return true;
        }
        if (estimate - margin(pending_ + 1) > maxWidth_) return false;
        float exact = font_.width(line_ + piece);
        if (exact > maxWidth_ + 0.01f) return false;
        line_ += piece;
        width_ = exact;
        pending_ = 0;
        return true;
    }

    void cutWord(const std::string& word) {
        for (const Cell& c : decode(word)) {
            std::string piece(c.bytes);
            if (tryAppend(piece)) continue;
            if (!line_.empty()) emit();
            line_ = piece; // a character wider than the whole line still gets one
            width_ = font_.width(piece);
            pending_ = 0;
        }
    }

    void emit() {
        out_.push_back({line_, 0, 0, pending_ == 0 ? width_ : font_.width(line_)});
        clear();
    }

    void clear() {
        line_.clear();
        width_ = 0;
        pending_ = 0;
    }

    const FontMetrics& font_;
    float maxWidth_;
    std::vector<TextLine>& out_;
    std::string line_;
    float width_ = 0; // of line_: measured whole, plus the pieces added since
    int pending_ = 0; // pieces added since line_ was last measured whole
};

} // namespace

std::vector<TextLine> breakLines(const FontMetrics& font, std::string_view text, float maxWidth) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    LineBreaker breaker(font, maxWidth, lines);
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        breaker.paragraph(para);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace eng
