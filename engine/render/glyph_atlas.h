#pragma once
// The interface font: the shipped TrueType fonts (regular and bold) baked by
// stb_truetype into one texture, with a white patch for plain rectangles so
// that shapes and text share a draw.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Glyph {
    glm::vec2 uvMin{0}, uvMax{0};
    glm::vec2 offsetMin{0}, offsetMax{0};  // from the pen on the baseline, y up, at bake size
    float advance = 0;
};

class GlyphAtlas {
  public:
    static constexpr int kSize = 1024;
    static constexpr float kBakeSize = 48;  // pixels from ascender to descender
    static constexpr uint32_t kFirst = 32, kLast = 255;
    // Small text samples the atlas at a fraction of its bake size, so it has
    // mip levels (without them thin strokes alias away: at 640x360 words lost
    // letters). The glyphs stand 2^kMipLevels texels apart, so no level blends
    // two; more levels would not fit the glyphs in.
    static constexpr int kMipLevels = 2;

    // Bakes both faces; false with `error` when a font file cannot be read.
    bool Build(const std::string& regularFile, const std::string& boldFile, std::string& error);
    const Glyph& glyph(uint32_t codepoint, bool bold) const;
    float ascent() const { return ascent_; }    // at bake size
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    glm::vec2 whiteUV() const { return whiteUV_; }
    // Coverage, one byte a texel, kSize x kSize, row 0 at v = 0. The renderer
    // uploads it once and then lets it go: the glyph boxes are all it needs after.
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    void ReleasePixels() { std::vector<uint8_t>().swap(coverage_); }

  private:
    std::array<std::vector<Glyph>, 2> glyphs_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    glm::vec2 whiteUV_{0};
    std::vector<uint8_t> coverage_;
};

// Decodes one UTF-8 code point at `i` and moves past it; bad bytes read as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine::render
