#pragma once
// A scene node: name, tag, layer, active flag, a place in the tree, a local
// transform and the components attached to it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class Scene;

// Told when a node's world transform changes; the physics uses it to move
// bodies that the game shifts directly.
class TransformListener {
  public:
    virtual ~TransformListener() = default;
    virtual void OnNodeMoved() = 0;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Activation.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Tree.
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    Node* Find(std::string_view path) const;  // "A/B/C" below this node
    std::string Path() const;                 // "Root/A/B" from the scene root
    Scene* scene() const { return scene_; }
    void SetParent(Node* newParent, bool keepWorld = true);

    // Local transform.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat r);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEuler(glm::vec3 degrees);

    // World transform.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorld() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat r);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(glm::vec3 axis, float degrees);  // about a local axis
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Components.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Adds a component; outside of scene building it wakes at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    void Attach(std::shared_ptr<Component> c);

    // Listeners of world-transform changes (bodies on this node).
    void AddTransformListener(TransformListener* l);
    void RemoveTransformListener(TransformListener* l);

    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    void NotifyMoved();
    void ForgetWorld() const;          // this node's and its subtree's cached world transforms
    void Remember() const;             // a cached part was filled in here
    void CountListeners(int change);   // on this node and its ancestors
    void SetSceneRecursive(Scene* s);  // moves the components' registration too
    void ActivationChanged(bool wasActive);

    bool active_ = true;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<TransformListener*> listeners_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};

    // The world transform, worked out when first asked for and kept until this
    // node or one of its ancestors moves. Each part is computed exactly as it
    // would be from scratch, so caching never changes a result.
    enum WorldPart : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };
    mutable uint8_t worldKnown_ = 0;
    // A move walks the subtree below the node to forget the cached transforms
    // and tell the listeners. These two let it pass by a subtree that has
    // neither: a runner's model is dozens of nodes that nobody reads headless.
    mutable bool subtreeForgotten_ = true;  // nothing cached here or anywhere below
    int listenersBelow_ = 0;                // listeners here and anywhere below
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1.0f};
};

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
}

// Euler angles in degrees, applied Z then X then Y (yaw last), as editors show them.
glm::quat EulerDegrees(glm::vec3 degrees);
glm::vec3 ToEulerDegrees(glm::quat q);

}  // namespace engine
