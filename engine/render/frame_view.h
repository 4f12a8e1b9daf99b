#pragma once
// What one frame is seen through: the camera, the sky and fog it sets, the
// land on the horizon, the sun (the first directional Light) and up to four point lights.
#include <array>
#include <glm/glm.hpp>

namespace engine {
class Backdrop;
class Engine;
class Node;
}  // namespace engine

namespace engine::render {

struct PointLight {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // times intensity
};

struct FrameView {
    int width = 1, height = 1;
    float frameSeconds = 0;  // how long this frame lasts
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    glm::vec3 cameraPosition{0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    float nearClip = 0.1f, farClip = 500;
    // The camera's focus (the player's runner), kept in sight; null without one.
    const Node* focus = nullptr;
    glm::vec3 focusPoint{0};
    glm::vec3 skyColor{0}, horizonColor{0}, ambientColor{0};
    float fogStart = 60, fogEnd = 250;
    const Backdrop* backdrop = nullptr;  // the first live one: the land on the horizon
    glm::vec3 toLight{0, 1, 0};          // towards the sun
    glm::vec3 lightColor{1};             // colour times intensity
    bool sunShadows = true;
    std::array<PointLight, 4> points{};
    int pointCount = 0;
};

// The scene's first live Camera (a default one looking down the course when
// there is none) and its lights; world +X is screen right, as the game expects.
void BuildFrameView(Engine& engine, int width, int height, FrameView& out);

}  // namespace engine::render
