/*
 * Bakes two font faces into one coverage texture and decodes the UTF-8 text whose characters are
 * looked up in it. Build reads both files, packs the same character range for each face, turns the
 * boxes into texture coordinates and pen offsets, and fills the last rows with white. After that
 * glyph only indexes those tables, so it needs a Build that succeeded. The defines compile stb's
 * code in here, private to this file.
 */
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <iterator>

#include "engine/render/glyph_atlas.h"

namespace engine::render {

namespace {

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// One texel of the atlas's smallest mip level, in full-size texels. The
// bottom rows stay white this deep, so plain rectangles read white at every
// level, and the glyphs stand this far apart, so no level blends a glyph
// into its neighbour.
constexpr int kMipTexel = 1 << GlyphAtlas::kMipLevels;
constexpr int kWhiteRows = kMipTexel;

}  // namespace

bool GlyphAtlas::Build(const std::string& regularFile, const std::string& boldFile,
                       std::string& error) {
    std::vector<unsigned char> files[2];
    if (!ReadFile(regularFile, files[0]) || !ReadFile(boldFile, files[1])) {
        error = "cannot read the interface font " + regularFile;
        return false;
    }
    std::vector<unsigned char>& alpha = coverage_;
    alpha.assign(static_cast<size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack;
    // Pack into all but the last rows, which become the white patch.
    if (!stbtt_PackBegin(&pack, alpha.data(), kSize, kSize - kWhiteRows, kSize, kMipTexel,
                         nullptr)) {
        error = "cannot start the glyph atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    constexpr int count = kLast - kFirst + 1;
    for (int face = 0; face < 2; ++face) {
        stbtt_packedchar packed[count];
        if (!stbtt_PackFontRange(&pack, files[face].data(), 0, kBakeSize, kFirst, count, packed)) {
            stbtt_PackEnd(&pack);
            error = "the glyph atlas is too small for the interface font";
            return false;
        }
        auto& out = glyphs_[static_cast<size_t>(face)];
        out.resize(count);
        for (int i = 0; i < count; ++i) {
            const stbtt_packedchar& p = packed[i];
            // stb's rows and offsets grow downwards while the pen's y grows upwards, so y1 goes
            // with the lower corner and the y offsets change sign.
            out[static_cast<size_t>(i)] = {{p.x0 / float(kSize), p.y1 / float(kSize)},
                                           {p.x1 / float(kSize), p.y0 / float(kSize)},
                                           {p.xoff, -p.yoff2},
                                           {p.xoff2, -p.yoff},
                                           p.xadvance};
        }
        // Only the regular face's metrics are kept, so bold text gets the same line height.
        if (face == 0) {
            stbtt_fontinfo info;
            stbtt_InitFont(&info, files[0].data(), 0);
            int a, d, g;
            stbtt_GetFontVMetrics(&info, &a, &d, &g);
            float s = stbtt_ScaleForPixelHeight(&info, kBakeSize);
            ascent_ = a * s;
            descent_ = d * s;
            lineGap_ = g * s;
        }
    }
    stbtt_PackEnd(&pack);
    for (int y = kSize - kWhiteRows; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) alpha[static_cast<size_t>(y) * kSize + x] = 255;
    // The middle of the patch's first 4x4 block, x = 2 and y = 1022 of 1024, which is also a
    // texel's centre at the smallest level.
    whiteUV_ = {0.5f * kWhiteRows / kSize, (kSize - 0.5f * kWhiteRows) / kSize};
    return true;
}

const Glyph& GlyphAtlas::glyph(uint32_t codepoint, bool bold) const {
    // '?' lies inside the baked range, so the index below stays valid for every code point.
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[bold ? 1 : 0][codepoint - kFirst];
}

uint32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text reads as '?' and moves on one byte, so a loop over
    // the text still advances. `i` must be below the text's size on entry.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : '?';
    }
    // For the bytes C3 A9, C3 leaves 3 and A9 adds its low six bits, 41: 3 * 64 + 41 = 233.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n >> 6) != 2) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh
            // next time.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace engine::render
