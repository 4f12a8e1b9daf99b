#pragma once
// The base of everything attached to a node. Lifecycle, in the order the
// engine calls it (see engine/README.md for the frame loop):
//   Awake      once, when the component first exists in an active node
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update (and before its first FixedUpdate)
//   FixedUpdate  every physics step;   Update  every frame
//   OnTriggerEnter/Exit, OnCollisionEnter  after the physics step that saw the contact
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, at the end of the frame in which it was destroyed
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/time/sequence.h"

namespace engine {

class Collider;
class Engine;
struct Collision;
class TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    // Copies carry the fields of a template, never its place or its running state.
    Component(const Component& o)
        : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Node& node() const { return *node_; }
    Scene& scene() const { return *node_->scene(); }
    Engine& engine() const;
    const std::string& tag() const { return node_->tag; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }
    // OnEnable has run, OnDisable has not, and it is not being destroyed.
    bool live() const { return live_ && !destroyPending_; }
    // It is being destroyed (on its own, with its node or with its scene), as
    // against only switched off: already true in the OnDisable that precedes
    // its OnDestroy.
    bool destroying() const { return leaving_ || destroyPending_; }

    // Runs a sequence hosted by this component. Its first part has already run
    // inside the call that made it; the rest runs on later frames, until it
    // ends, this component is switched off or removed, or the object the
    // sequence acts on is destroyed.
    void StartSequence(Sequence seq);
    void StopAllSequences();
    // Calls fn after `delay` seconds of game time, hosted like a sequence.
    void Invoke(std::function<void()> fn, float delay);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The registered type of this component (set when it is made through the registry).
    const TypeInfo* typeInfo() const { return type_; }
    void SetTypeInfo(const TypeInfo* t) { type_ = t; }

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool destroyPending_ = false;
    bool leaving_ = false;  // set before the OnDisable of a destroy
};

}  // namespace engine
