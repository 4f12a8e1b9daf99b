/*
 * Bakes one glyph atlas from a regular and a bold font file, then checks what text drawing depends
 * on: glyph metrics, the white patch and the gaps between glyph boxes. The layout tests measure a
 * string first and use that width to set up or predict the next result, so they hold for whatever
 * metrics the font has. UTF-8 decoding is tested apart, without the atlas.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/glyph_atlas.h"

namespace engine::render {
namespace {

// The atlas is static and shared by the suite's tests, which only read it; googletest builds a new
// fixture object for each test, so layout_ starts fresh.
class RenderText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        atlas_ = new GlyphAtlas;
        std::string error;
        ASSERT_TRUE(atlas_->Build(VAULTLINE_ASSETS "/fonts/OpenSans-Regular.ttf",
                                  VAULTLINE_ASSETS "/fonts/OpenSans-Bold.ttf", error))
            << error;
    }
    static void TearDownTestSuite() { delete atlas_; }
    static GlyphAtlas* atlas_;
    TextLayout layout_;
};
GlyphAtlas* RenderText::atlas_ = nullptr;

TEST_F(RenderText, TheShippedFontBakesIntoTheAtlasWithAWhitePatch) {
    const Glyph& a = atlas_->glyph('A', false);
    EXPECT_GT(a.advance, 0);
    EXPECT_GT(a.offsetMax.y, a.offsetMin.y);
    EXPECT_GT(atlas_->glyph('W', true).advance, atlas_->glyph('W', false).advance);
    // Code points beyond the atlas draw as '?'.
    EXPECT_EQ(&atlas_->glyph(0x4E2D, false), &atlas_->glyph('?', false));
    glm::vec2 w = atlas_->whiteUV();
    // UVs run from 0 to 1, so scaling by kSize gives texels, and the cast drops to the texel that
    // contains the point.
    size_t x = static_cast<size_t>(w.x * GlyphAtlas::kSize),
           y = static_cast<size_t>(w.y * GlyphAtlas::kSize);
    EXPECT_EQ(atlas_->coverage()[y * GlyphAtlas::kSize + x], 255);
}

// At each mip level a texel covers a block of 2^level texels of the atlas: a
// block that held parts of two glyphs would blend them into small text.
TEST_F(RenderText, NoMipLevelOfTheAtlasBlendsTwoGlyphsOrAGlyphAndTheWhitePatch) {
    // Only the coarsest blocks need checking: the blocks of finer levels nest inside them, so
    // glyphs apart here are apart there too.
    constexpr int block = 1 << GlyphAtlas::kMipLevels;
    constexpr int blocks = GlyphAtlas::kSize / block;
    std::vector<int> owner(static_cast<size_t>(blocks) * blocks, -1);
    // The end is exclusive, hence the -1: with blocks of 8, texels 6 to 9 touch blocks 0 and 1,
    // while 6 to 8 stay in block 0. A failed ASSERT leaves only this lambda.
    auto claim = [&](int x0, int y0, int x1, int y1, int who) {  // texels [x0, x1) x [y0, y1)
        for (int by = y0 / block; by <= (y1 - 1) / block; ++by)
            for (int bx = x0 / block; bx <= (x1 - 1) / block; ++bx) {
                int& o = owner[static_cast<size_t>(by) * blocks + bx];
                ASSERT_TRUE(o == -1 || o == who) << "glyph " << who << " shares a block with " << o;
                o = who;
            }
    };
    const glm::vec2 white = atlas_->whiteUV() * float(GlyphAtlas::kSize);
    // Rounds down to a block edge; everything from there to the last row then belongs to owner 0,
    // so no glyph may share those rows.
    const int whiteTop = static_cast<int>(white.y) / block * block;
    claim(0, whiteTop, GlyphAtlas::kSize, GlyphAtlas::kSize, 0);
    // The code points the font has no glyph for share the one box of its
    // missing-glyph picture: one owner per box.
    std::map<std::array<int, 4>, int> boxes;
    for (bool bold : {false, true})
        for (uint32_t c = GlyphAtlas::kFirst; c <= GlyphAtlas::kLast; ++c) {
            const Glyph& g = atlas_->glyph(c, bold);
            auto texel = [](float uv) {
                return static_cast<int>(std::lround(uv * GlyphAtlas::kSize));
            };
            // v runs against the row order, so uvMax.y gives the first row. Rounding keeps a float
            // error from turning 17 into 16.
            const std::array<int, 4> box{texel(g.uvMin.x), texel(g.uvMax.y), texel(g.uvMax.x),
                                         texel(g.uvMin.y)};
            if (box[2] <= box[0] || box[3] <= box[1]) continue;  // nothing drawn (a space)
            // emplace keeps an existing entry, so a repeated box returns its first owner number.
            // New boxes count from 1, as 0 is the white patch.
            const int who = boxes.emplace(box, static_cast<int>(boxes.size()) + 1).first->second;
            claim(box[0], box[1], box[2], box[3], who);
        }
    EXPECT_GT(boxes.size(), 300u);
}

TEST_F(RenderText, WordsWrapAtTheWidthAndNewlinesBreak) {
    TextStyle style{36, 0, false};
    glm::vec2 one = layout_.Measure(*atlas_, "Gold", style, 1000);
    EXPECT_EQ(layout_.lineCount(), 1u);
    // 2.2 words of width hold two words and their space, but not a third.
    layout_.Measure(*atlas_, "Gold Gold Gold", style, one.x * 2.2f);
    EXPECT_EQ(layout_.lineCount(), 2u);
    layout_.Measure(*atlas_, "Gold\nGold", style, 1000);
    EXPECT_EQ(layout_.lineCount(), 2u);
    // A single word wider than the box stays whole.
    layout_.Measure(*atlas_, "Unbreakable", style, 10);
    EXPECT_EQ(layout_.lineCount(), 1u);
}

TEST_F(RenderText, AlignmentPlacesTheLineInTheRectangle) {
    glm::vec2 min{100, 100}, max{500, 200};
    for (int alignment : {0, 1, 2}) {
        SCOPED_TRACE(alignment);
        TextStyle style{40, alignment, false};
        float width = layout_.Measure(*atlas_, "PLAY", style, 400).x;
        float first = 1e9f, baseline = 0;
        layout_.Place(*atlas_, "PLAY", style, min, max, [&](const PlacedGlyph& g, float) {
            first = std::min(first, g.pen.x);
            baseline = g.pen.y;
        });
        // For a width of 80 the line starts at 100, 260 or 420.
        float expected = alignment == 0 ? 100 : alignment == 1 ? 300 - width / 2 : 500 - width;
        EXPECT_NEAR(first, expected, 0.01f);
        EXPECT_GT(baseline, 100);
        EXPECT_LT(baseline, 200);
    }
}

TEST(RenderUtf8, CodepointsDecodeAndBadBytesReadAsQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    for (const Case& c :
         {Case{"Ab", {'A', 'b'}}, Case{"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
          Case{"\xE2\x82\xAC", {0x20AC}}, Case{"\xC3", {'?'}}, Case{"\xFFx", {'?', 'x'}}}) {
        std::vector<uint32_t> got;
        // NextCodepoint moves i itself; it must advance on bad bytes too, or this loop would not
        // end.
        for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

}  // namespace
}  // namespace engine::render
