/*
 * Each frame, the live canvases become one array of vertices, six per quad, and a list of runs,
 * each a stretch of that array with one texture and one blend. Walk goes down the node tree, and
 * what the widget methods draw ends in Quad or DrawMesh, which append vertices and lengthen the
 * last run, so the order of calls is the order of painting. Draw then uploads the array once and
 * issues one GL draw per run. StartFontBake has to come before Init, and Init has to succeed
 * before Draw.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ad_layer.h"
#include "engine/app/engine.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/stream_upload.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/widget.h"

namespace engine::render {

namespace {

// The joystick's knob, in reference pixels (its ring is the joystick's radius).
constexpr float kKnobRadius = 48;
// The focus ring, in reference pixels: its gap from the button's edge and its width.
constexpr float kFocusGap = 5, kFocusWidth = 6;
constexpr glm::vec4 kFocusColor{1, 1, 1, 1};

}  // namespace

// A zero name was never created, so a pass whose Init stopped halfway frees just what it had made.
// The GL context must still be current here.
UiPass::~UiPass() {
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

// The task writes atlas_ through `this`, so nothing else may touch the atlas until Init has
// collected the result. The folder is captured by copy because the caller's string may be gone
// when the task runs.
void UiPass::StartFontBake(const Tasks& tasks, const std::string& fontFolder) {
    fontBake_ = tasks.Start([this, fontFolder] {
        std::string error;
        atlas_.Build(fontFolder + "/OpenSans-Regular.ttf", fontFolder + "/OpenSans-Bold.ttf",
                     error);
        return error;
    });
}

bool UiPass::Init(std::string& error) {
    error = fontBake_.Get();
    if (!error.empty()) return false;
    program_ = BuildProgram(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!program_) return false;
    screen_ = glGetUniformLocation(program_, "uScreen");
    texture_ = glGetUniformLocation(program_, "uTexture");
    coverage_ = glGetUniformLocation(program_, "uCoverage");
    // Text and plain quads share the interface shader: the atlas reads as white
    // with its coverage as alpha.
    atlasTexture_ = TextureCache::CreateCoverage(GlyphAtlas::kSize, GlyphAtlas::kSize,
                                                 atlas_.coverage().data(), GlyphAtlas::kMipLevels);
    // The texture has to be made from the coverage first. The atlas itself stays in use
    // afterwards, for laying out text and for the white texel.
    atlas_.ReleasePixels();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both binds come first. The slots must match the vertex shader's inputs, and a change to
    // Vertex needs the same change here.
    auto attr = [](GLuint slot, GLint n, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(Vertex, position));
    attr(1, 2, offsetof(Vertex, uv));
    attr(2, 4, offsetof(Vertex, color));
    attr(3, 2, offsetof(Vertex, local));
    attr(4, 4, offsetof(Vertex, shape));
    glBindVertexArray(0);
    // Room for 2048 quads up front. Draw clears these vectors but keeps their capacity, so a
    // settled interface stops allocating.
    vertices_.reserve(6 * 2048);
    runs_.reserve(64);
    canvases_.reserve(8);
    return true;
}

// Only the last run is compared: joining an earlier one would paint the quad below things already
// placed over it. Textures A, B, A therefore make three runs. The reference lasts until the next
// run is added, and the caller must push its vertices and raise `count` itself.
UiPass::Run& UiPass::RunFor(GLuint texture, bool additive) {
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().additive != additive)
        runs_.push_back({texture, additive, static_cast<GLint>(vertices_.size()), 0});
    return runs_.back();
}

void UiPass::Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                  glm::vec4 color, float radius, float ring) {
    // Invisible and empty quads leave before RunFor, so they cannot split a batch with a run that
    // draws nothing.
    if (color.a <= 0 || max.x <= min.x || max.y <= min.y) return;
    Run& run = RunFor(texture, false);
    // Each vertex carries its offset from the centre, from -half to +half, beside the half size,
    // so a pixel's place within the shape is known at any size. The radius is capped at the
    // shorter half: a 200 by 40 quad asked for radius 48 gets 20 and becomes a pill.
    glm::vec2 half = (max - min) * 0.5f, centre = (max + min) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    glm::vec4 shape(half, radius, ring);
    auto v = [&](float x, float y, float u, float w) {
        glm::vec2 p(x, y);
        vertices_.push_back({p, {u, w}, color, p - centre, shape});
    };
    // Two triangles that share the diagonal from min to max. There is no index buffer, and
    // quadCount relies on six vertices per quad.
    v(min.x, min.y, uvMin.x, uvMin.y);
    v(max.x, min.y, uvMax.x, uvMin.y);
    v(max.x, max.y, uvMax.x, uvMax.y);
    v(min.x, min.y, uvMin.x, uvMin.y);
    v(max.x, max.y, uvMax.x, uvMax.y);
    v(min.x, max.y, uvMin.x, uvMax.y);
    run.count += 6;
}

// Corners are offsets from the graphic's screen position. RunFor is asked per visible quad, so a
// mesh that is wholly transparent opens no run, and the zero shape means square corners and a
// solid fill.
void UiPass::DrawMesh(MeshGraphic& graphic) {
    const std::vector<UiQuad>& mesh = graphic.Mesh();
    if (mesh.empty()) return;
    const GLuint texture = textures_.Find(graphic.texture);
    const bool additive = graphic.blend == UiBlend::Additive;
    const glm::vec2 pivot = graphic.ScreenPosition();
    for (const UiQuad& q : mesh) {
        if (q.color.a <= 0) continue;
        Run& run = RunFor(texture, additive);
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({pivot + q.corners[static_cast<size_t>(i)],
                                 q.uv[static_cast<size_t>(i)], q.color, glm::vec2(0),
                                 glm::vec4(0)});
        run.count += 6;
    }
}

// A plain colour samples the atlas's white texel, so panels and the text on them can share a run.
void UiPass::Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius) {
    glm::vec2 w = atlas_.whiteUV();
    Quad(atlasTexture_, min, max, w, w, color, radius);
}

void UiPass::DrawImage(const Image& image, const Button* button, float scale) {
    Rect r = image.ScreenRect();
    glm::vec4 color = image.color;
    // The button's colour multiplies the image's own. A button that cannot be used is dimmed
    // further: an opaque white image under a white button ends at 0.75 grey with alpha 0.6.
    if (button) {
        color *= button->pressed() ? button->pressedColor : button->normalColor;
        if (!button->interactable) color *= glm::vec4(0.75f, 0.75f, 0.75f, 0.6f);
    }
    // The rectangle is already in screen pixels; the corner radius is in reference pixels and
    // still needs the scale.
    float radius = image.cornerRadius * scale;
    if (image.sprite.empty())
        Shape(r.min, r.max, color, radius);
    else
        Quad(textures_.Find(image.sprite), r.min, r.max, {0, 0}, {1, 1}, color, radius);
}

// The plate of a button whose node has no enabled Image. Its corner radius of 16 is repeated in
// DrawFocus and has to stay equal to it.
void UiPass::DrawButton(const Button& button, float scale) {
    Rect r = button.ScreenRect();
    glm::vec4 color = button.pressed() ? button.pressedColor : button.normalColor;
    if (!button.interactable) color *= glm::vec4(0.75f, 0.75f, 0.75f, 0.6f);
    Shape(r.min, r.max, color, 16 * scale);
}

void UiPass::DrawFocus(const Button& button, float scale) {
    const Rect r = button.ScreenRect();
    // The quad reaches past the button by gap and ring together and the ring fills its outer part.
    // At scale 2 that is 22 pixels out, 12 of ring and 10 of gap. The corner radius grows by the
    // same amount, so the two outlines stay parallel.
    const float out = (kFocusGap + kFocusWidth) * scale;
    const auto* image = button.node().GetComponent<Image>();
    const float radius = (image ? image->cornerRadius : 16) * scale + out;
    glm::vec2 w = atlas_.whiteUV();
    Quad(atlasTexture_, r.min - out, r.max + out, w, w, kFocusColor, radius, kFocusWidth * scale);
}

void UiPass::DrawText(const Text& text, float scale) {
    if (text.text.empty()) return;
    Rect r = text.ScreenRect();
    Label(text.text, {text.fontSize * scale, text.alignment, text.bold}, r.min, r.max, text.color);
}

void UiPass::Label(std::string_view text, const TextStyle& style, glm::vec2 min, glm::vec2 max,
                   glm::vec4 color) {
    // The layout calls back once per placed glyph; `s` turns the glyph's own offsets into screen
    // pixels around the pen.
    layout_.Place(atlas_, text, style, min, max, [&](const PlacedGlyph& g, float s) {
        Quad(atlasTexture_, g.pen + g.glyph->offsetMin * s, g.pen + g.glyph->offsetMax * s,
             g.glyph->uvMin, g.glyph->uvMax, color, 0);
    });
}

void UiPass::DrawSlider(const Slider& slider, float /*scale*/) {
    Rect r = slider.ScreenRect();
    float radius = 0.5f * std::min(r.size().x, r.size().y);
    Shape(r.min, r.max, slider.backgroundColor, radius);
    // The clamp keeps the fill inside the bar. A short fill gets a smaller radius from Quad: a 200
    // by 20 bar at 0.05 is filled 10 pixels wide, with radius 5 instead of 10.
    float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    if (t > 0) Shape(r.min, {r.min.x + (r.max.x - r.min.x) * t, r.max.y}, slider.fillColor, radius);
}

void UiPass::DrawJoystick(const FloatingJoystick& stick, float scale) {
    // It shows only while a finger holds it, where that finger went down.
    if (!stick.active()) return;
    glm::vec2 o = stick.origin();
    float ring = stick.radius * scale, knob = kKnobRadius * scale;
    Shape(o - ring, o + ring, {1, 1, 1, 0.25f}, ring);
    Shape(o - (ring - 6 * scale), o + (ring - 6 * scale), {0, 0, 0, 0.2f}, ring);
    // An input of length 1 brings the knob's edge to the ring, not its centre: with a radius of
    // 120 at scale 1 the centre travels 72 pixels.
    glm::vec2 k = o + stick.input() * (ring - knob);
    Shape(k - knob, k + knob, {1, 1, 1, 0.85f}, knob);
}

// The components are gone through three times, so images and meshes lie under sliders and sticks,
// and texts lie on top, whatever order they were added in. An inactive node hides its whole
// subtree.
void UiPass::Walk(const Node& node, float scale) {
    if (!node.activeSelf() || scale <= 0) return;
    const Button* button = node.GetComponent<Button>();
    // A disabled button counts as absent: its image keeps its own colour, and neither plate nor
    // focus ring is drawn.
    if (button && !button->enabled()) button = nullptr;
    bool hasImage = false;
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            DrawImage(*image, button, scale);
            hasImage = true;
        } else if (auto* graphic = dynamic_cast<MeshGraphic*>(c.get())) {
            DrawMesh(*graphic);
        }
    }
    if (button && !hasImage) DrawButton(*button, scale);
    if (button && button->focused()) DrawFocus(*button, scale);
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* slider = dynamic_cast<const Slider*>(c.get()))
            DrawSlider(*slider, scale);
        else if (auto* stick = dynamic_cast<const FloatingJoystick*>(c.get()))
            DrawJoystick(*stick, scale);
    }
    for (const auto& c : node.components())
        if (auto* text = dynamic_cast<const Text*>(c.get()); text && text->enabled())
            DrawText(*text, scale);
    // A window that grows in or shrinks away takes its texts with it: a node
    // scaled to nothing shows nothing.
    for (const auto& child : node.children()) Walk(*child, scale * std::abs(child->localScale().y));
}

void UiPass::Draw(Engine& engine, int width, int height, const glm::vec2* cursor) {
    vertices_.clear();
    runs_.clear();
    // The pointers are gathered afresh each frame, so none is used after its canvas has gone.
    canvases_.clear();
    ForEachLiveComponent(engine, [&](Component& c) {
        if (auto* canvas = dynamic_cast<const Canvas*>(&c)) canvases_.push_back(canvas);
    });
    // Sort order first, then scene order among equals.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    for (const Canvas* canvas : canvases_)
        if (canvas->visible()) Walk(canvas->node(), canvas->scaleFactor());
    // Ads and then the cursor are appended after the canvases, which is what puts them on top.
    DrawAds(engine.ads().overlay(), {static_cast<float>(width), static_cast<float>(height)});
    if (cursor) {
        // The size follows the screen height: at 1080 the dark disc has a radius of about 19
        // pixels and the white one about 14. Quad caps the radius passed for the inner disc.
        float r = 0.018f * static_cast<float>(height);
        Shape(*cursor - r, *cursor + r, {0, 0, 0, 0.5f}, r);
        Shape(*cursor - r * 0.7f, *cursor + r * 0.7f, {1, 1, 1, 0.95f}, r);
    }
    // Reset before the early return, so an empty frame reports no draw calls.
    drawCalls_ = 0;
    if (vertices_.empty()) return;

    StreamUpload(buffer_, capacity_, 0, vertices_.data(), vertices_.size() * sizeof(Vertex));

    // Paint order alone decides what covers what, and a quad shows whichever way its corners wind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Mirrors the blend function just set; the loop changes GL state only where a run differs from
    // the one before.
    bool additive = false;
    for (const Run& run : runs_) {
        if (run.additive != additive) {
            additive = run.additive;
            // Additive light adds to what is below and leaves its coverage alone.
            if (additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // The atlas has one channel, so the shader must be told to read it as alpha and not as
        // colour.
        glUniform1f(coverage_, run.texture == atlasTexture_ ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
