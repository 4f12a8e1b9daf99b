#pragma once
// The interface on top of the 3D view: every live Canvas by sort order, its
// widgets in tree order (a parent under its children), as screen-pixel quads
// batched by texture and blend (mesh graphics may draw additively).
#include <string>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/tasks/task.h"

namespace engine {
struct AdOverlay;
class Engine;
class Node;
class Canvas;
class Image;
class Text;
class Slider;
class Button;
class FloatingJoystick;
class MeshGraphic;
}  // namespace engine

namespace engine::render {

class TextureCache;

class UiPass {
  public:
    explicit UiPass(TextureCache& textures) : textures_(textures) {}
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Starts baking the font in the background; it needs no GL, so it can run
    // while the window and its context open. Init, called after it, waits for it.
    void StartFontBake(const Tasks& tasks, const std::string& fontFolder);
    bool Init(std::string& error);
    // `cursor`: a pad's pointer to draw on top, or null.
    void Draw(Engine& engine, int width, int height, const glm::vec2* cursor = nullptr);
    int drawCalls() const { return drawCalls_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 6); }
    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    struct Vertex {
        glm::vec2 position, uv;
        glm::vec4 color;
        glm::vec2 local;
        glm::vec4 shape;  // half size, corner radius (0: square), ring width (0: filled)
    };
    struct Run {
        GLuint texture;
        bool additive;
        GLint first;
        GLsizei count;
    };
    // `scale`: screen pixels per reference pixel at the node, its canvas's
    // factor times the local scales from the canvas down.
    void Walk(const Node& node, float scale);
    void DrawImage(const Image& image, const Button* button, float scale);
    void DrawButton(const Button& button, float scale);
    void DrawText(const Text& text, float scale);
    void DrawSlider(const Slider& slider, float scale);
    void DrawJoystick(const FloatingJoystick& stick, float scale);
    void DrawMesh(MeshGraphic& graphic);
    // The run the next six vertices join.
    Run& RunFor(GLuint texture, bool additive);
    // Over the interface: the ad layer's banner strips and card (ui_pass_ads.cpp).
    void DrawAds(const AdOverlay& ads, glm::vec2 screen);
    void DrawAdCard(const AdOverlay& ads, glm::vec2 screen);
    void DrawBanner(bool top, bool secondNetwork, glm::vec2 screen);
    void Label(std::string_view text, const TextStyle& style, glm::vec2 min, glm::vec2 max,
               glm::vec4 color);
    void Quad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              glm::vec4 color, float radius, float ring = 0);
    void Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius);
    // The focus of keys and pads: a ring just outside the button's edge.
    void DrawFocus(const Button& button, float scale);

    TextureCache& textures_;
    GlyphAtlas atlas_;
    Task<std::string> fontBake_;  // the bake's error, empty when it worked
    TextLayout layout_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, atlasTexture_ = 0;
    GLint screen_ = -1, texture_ = -1, coverage_ = -1;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<const Canvas*> canvases_;
    int drawCalls_ = 0;
};

}  // namespace engine::render
