#pragma once
// The physics of one scene on Bullet: bodies, colliders, the fixed step,
// contacts (collected after the step and dispatched as trigger enter/exit and
// collision enter), ray casts against a layer mask and ignored pairs.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The nearest non-trigger collider on a layer in `mask` along the ray.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit = nullptr);
    // Contacts between the two colliders are ignored from now on (ray casts are not affected).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    void SetGravity(glm::vec3 g);
    glm::vec3 gravity() const;

    void Step(float dt) override;
    void DispatchContacts() override;

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

// The physics of the scene a component lives in.
PhysicsWorld& Physics(const Component& c);

}  // namespace engine
