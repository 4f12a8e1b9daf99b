#pragma once
// Lays text out in a rectangle: explicit line breaks, word wrap at the
// rectangle's width, each line aligned left, centred or right, the block
// centred vertically.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/glyph_atlas.h"

namespace engine::render {

struct PlacedGlyph {
    const Glyph* glyph;
    glm::vec2 pen;  // on the baseline, screen pixels
};

struct TextStyle {
    float pixelSize;  // on screen
    int alignment;    // 0 left, 1 centre, 2 right
    bool bold;
};

class TextLayout {
  public:
    // Places the glyphs of `text` in the rectangle; `emit` is called per
    // visible glyph with the scale from bake size to screen.
    template <class Emit>
    void Place(const GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
               glm::vec2 rectMin, glm::vec2 rectMax, Emit&& emit) {
        float scale = style.pixelSize / GlyphAtlas::kBakeSize;
        BreakLines(atlas, text, scale, style.bold, rectMax.x - rectMin.x);
        float line = atlas.lineHeight() * scale;
        float blockHeight = line * static_cast<float>(lines_.size());
        float top = 0.5f * (rectMin.y + rectMax.y) + 0.5f * blockHeight;
        float baseline = top - atlas.ascent() * scale;
        for (const Line& l : lines_) {
            float x = style.alignment == 0   ? rectMin.x
                      : style.alignment == 2 ? rectMax.x - l.width
                                             : 0.5f * (rectMin.x + rectMax.x - l.width);
            for (size_t i = l.begin; i < l.end;) {
                uint32_t cp = NextCodepoint(text, i);
                const Glyph& g = atlas.glyph(cp, style.bold);
                if (cp != ' ') emit(PlacedGlyph{&g, {x, baseline}}, scale);
                x += g.advance * scale;
            }
            baseline -= line;
        }
    }
    // Width and height of the laid-out text (for tests and measuring).
    glm::vec2 Measure(const GlyphAtlas& atlas, std::string_view text, const TextStyle& style,
                      float maxWidth);
    size_t lineCount() const { return lines_.size(); }

  private:
    struct Line {
        size_t begin, end;  // byte range, without the breaking space or newline
        float width;
    };
    void BreakLines(const GlyphAtlas& atlas, std::string_view text, float scale, bool bold,
                    float maxWidth);
    std::vector<Line> lines_;
};

}  // namespace engine::render
