#pragma once
// A trail: the recent positions of its node, drawn as a ribbon that fades out
// over `time` seconds.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class TrailRenderer : public Component {
  public:
    static constexpr float kLongestTime = 60;  // seconds a scene may ask a trail to last

    TrailRenderer() = default;
    // A copy starts without a ribbon.
    TrailRenderer(const TrailRenderer& o)
        : Component(o),
          time(o.time),
          startWidth(o.startWidth),
          endWidth(o.endWidth),
          color(o.color),
          emitting(o.emitting),
          minVertexDistance(o.minVertexDistance) {}

    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    glm::vec4 color{1};
    bool emitting = true;
    float minVertexDistance = 0.1f;

    struct Point {
        glm::vec3 position;
        float age;
    };
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnEnable() override { Clear(); }
    void Update() override;

  private:
    std::vector<Point> points_;
};

}  // namespace engine
