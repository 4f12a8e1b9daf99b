/*
 * Breaks text greedily into lines that fit a width, then measures the block they form. BreakLines
 * replaces the contents of lines_, and both Measure here and Place in the header read it straight
 * after, so a layout lasts only until the next call.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine::render {

void TextLayout::BreakLines(const GlyphAtlas& atlas, std::string_view text, float scale, bool bold,
                            float maxWidth) {
    lines_.clear();
    size_t begin = 0, i = 0;
    float width = 0;
    // The last space on the line: where it breaks when the next word overflows.
    size_t spaceAt = std::string_view::npos;
    float widthAtSpace = 0;
    while (i < text.size()) {
        size_t at = i;
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({begin, at, width});
            begin = i;
            width = 0;
            spaceAt = std::string_view::npos;
            continue;
        }
        float advance = atlas.glyph(cp, bold).advance * scale;
        if (cp == ' ') {
            spaceAt = at;
            widthAtSpace = width;
        } else if (width + advance > maxWidth && spaceAt != std::string_view::npos &&
                   maxWidth > 0) {
            // A space at width 60 followed by a word that reaches 105 in a maxWidth of 100 ends
            // the line at 60. A word with no space before it on its line is not split and may run
            // past maxWidth.
            lines_.push_back({begin, spaceAt, widthAtSpace});
            begin = spaceAt + 1;
            // Measure again what moved to the new line.
            width = 0;
            for (size_t k = begin; k < at;)
                width += atlas.glyph(NextCodepoint(text, k), bold).advance * scale;
            spaceAt = std::string_view::npos;
        }
        width += advance;
    }
    // Added even for empty text, so lines_ has at least one entry.
    lines_.push_back({begin, text.size(), width});
}

glm::vec2 TextLayout::Measure(const GlyphAtlas& atlas, std::string_view text,
                              const TextStyle& style, float maxWidth) {
    float scale = style.pixelSize / GlyphAtlas::kBakeSize;
    BreakLines(atlas, text, scale, style.bold, maxWidth);
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return {w, atlas.lineHeight() * scale * static_cast<float>(lines_.size())};
}

}  // namespace engine::render
