#pragma once
// A rigid body on its node, simulated by the scene's PhysicsWorld (Bullet).
// Between steps the node's transform is the truth: shifting the node moves
// the body at the next step (and at once for ray casts).
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"

namespace engine {

enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Motion locks (the values are bit flags).
namespace Constraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace Constraints

class Rigidbody : public Component {
  public:
    // Scene-set fields. Written directly they take effect at the next step;
    // the setters below apply them at once.
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = Constraints::None;
    float drag = 0;
    float angularDrag = 0.05f;

    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);  // the position locks apply
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 w);
    void AddForce(glm::vec3 f, ForceMode mode = ForceMode::Force);
    void SetUseGravity(bool on);
    void SetKinematic(bool on);
    void SetConstraints(int c);
    void SetMass(float m);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
