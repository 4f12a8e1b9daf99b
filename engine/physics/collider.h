#pragma once
// Colliders: a box or a capsule on a node. A collider on a node with a
// Rigidbody (its own or an ancestor's) moves with the body; one without is
// static. A trigger collider reports enter and exit and pushes nothing.
// The shape fields are read when the collider enters the world (OnEnable) and
// again when its node's scale changes; switch it off and on for other edits.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0};
    float friction = 0.5f;
    float bounciness = 0;

    Collider();
    Collider(const Collider& o);
    ~Collider() override;

    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

  protected:
    std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1};  // in the node's local units (the node's scale applies)
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;  // end to end, along the local Y axis
};

// What OnCollisionEnter gets.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    glm::vec3 point{0};
    glm::vec3 normal{0};  // out of the other collider, towards this one
    Node& node() const { return collider->node(); }
};

}  // namespace engine
