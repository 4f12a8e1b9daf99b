#pragma once
// What a node looks like: a mesh (a primitive or a file) and its material.
// material() is this renderer's own copy, so changing it leaves other
// renderers that share the scene-set look alone.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

struct Material {
    glm::vec4 color{1};
    std::string texture;        // asset path; empty: plain colour
    std::string shader;         // empty: the standard look; "UI/...": drawn by the interface
    glm::vec2 textureScale{1};  // tiling of "_BaseMap"
    glm::vec4 emission{0};
    // Offsets by texture property name ("_BaseMap" is the main texture).
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    // The texture of a property: "_BaseMap" and "_MainTex" both name the main
    // texture; other names have none (null).
    const std::string* GetTexture(std::string_view property) const;
    bool IsInterfaceShader() const { return shader.starts_with("UI/"); }
    std::vector<std::pair<std::string, glm::vec2>> offsets;
};

class MeshRenderer : public Component {
  public:
    // Scene-set fields.
    std::string mesh = "box";  // box, capsule, sphere, cylinder, rounded_box, ring, or a mesh file
    glm::vec4 color{1};
    std::string texture;
    glm::vec2 textureScale{1};
    glm::vec4 emission{0};
    bool castShadows = true;

    // Skinned meshes are drawn by their own pass.
    virtual bool skinned() const { return false; }

    Material& material();
    const Material& sharedMaterial() const { return material_; }
    void Awake() override;

  private:
    Material material_;
};

class Light : public Component {
  public:
    enum Type { Directional = 0, Point = 1 };
    int type = Directional;
    glm::vec4 color{1};
    float intensity = 1;
    bool shadows = true;
    float range = 10;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    // A narrow (portrait) window widens the vertical angle until the view is
    // at least this wide, so the sides of the course stay in sight. 0: off.
    float minHorizontalFieldOfView = 0;
    float nearClip = 0.1f;
    float farClip = 500;
    glm::vec4 skyColor{0.48f, 0.7f, 0.95f, 1};
    glm::vec4 horizonColor{0.85f, 0.9f, 0.95f, 1};
    glm::vec4 ambientColor{0.45f, 0.5f, 0.6f, 1};
    float fogStart = 60;
    float fogEnd = 250;
    // The node the picture never loses (the player's runner): what stands
    // between the camera and it is drawn see-through while it is in the way.
    Ref<Node> focus;

    // What the renderer draws with. The view is left-handed, as the scenes are
    // laid out: the node's +X is screen right, its +Z into the screen.
    static glm::mat4 View(glm::vec3 eye, glm::vec3 forward, glm::vec3 up);
    glm::mat4 ViewMatrix() const;
    // The perspective for a window of that width over height (see minHorizontalFieldOfView).
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels (origin bottom left) of a world point on a screen of
    // `screenSize`; false when the point is not in front of the camera.
    bool WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize, glm::vec2& out) const;
    // The world point that shows at a screen point, `depth` ahead of the
    // camera (measured along its forward axis).
    glm::vec3 ScreenPointToWorld(glm::vec2 screen, glm::vec2 screenSize, float depth) const;
};

}  // namespace engine
