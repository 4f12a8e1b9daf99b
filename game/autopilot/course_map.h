#pragma once
// What the autopilot knows of a course: the boxes of its platforms (layer
// "Ground"), walls (layer "Wall") and obstacle volumes (what each gives), in
// world space, surveyed once per scene.
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class BoxCollider;
class Scene;
}  // namespace engine

namespace game {

struct CourseBox {
    glm::vec3 min{0}, max{0};
    bool CoversZ(float z) const { return z >= min.z && z <= max.z; }
    bool CoversX(float x) const { return x >= min.x && x <= max.x; }
};

// A box collider's bounds in world space.
CourseBox WorldBox(const engine::BoxCollider& box);

// An obstacle volume, and what it is (Obstacles::ObstaclesTypes as a number).
struct CourseFeature {
    CourseBox box;
    int type = 0;
};

class CourseMap {
  public:
    void Survey(const engine::Scene& scene);

    const std::vector<CourseBox>& platforms() const { return platforms_; }
    const std::vector<CourseBox>& walls() const { return walls_; }
    const std::vector<CourseFeature>& features() const { return features_; }  // along +Z

    // The highest platform under (x, z) whose top is at most `maxTop`; null if none.
    const CourseBox* PlatformUnder(float x, float z, float maxTop) const;
    // The platform that carries the runner at `z` (nearest in x to `x`), else the
    // first one starting beyond `fromZ`; tops above `maxTop` do not count.
    const CourseBox* PlatformAt(float x, float z, float fromZ, float maxTop) const;
    // The platform piece widened by the pieces beside it at `z` with the same
    // top: the lanes of one floor.
    CourseBox Joined(const CourseBox& piece, float z) const;
    // A wall beside the stretch from z0 to z1 whose height spans y, within
    // `reach` of x; null if none.
    const CourseBox* WallAlong(float x, float y, float z0, float z1, float reach) const;

  private:
    std::vector<CourseBox> platforms_;
    std::vector<CourseBox> walls_;
    std::vector<CourseFeature> features_;
};

}  // namespace game
