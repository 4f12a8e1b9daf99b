/*
 * Implements the scene tree: placing and finding nodes, switching them on and off, and working out
 * world transforms. World matrix, inverse, rotation and scale are computed when first read and
 * kept, with one bit each in worldKnown_. The transform setters change local values, then
 * NotifyMoved drops what was kept here and below and calls the listeners. Two fields,
 * subtreeForgotten_ and listenersBelow_, let that walk skip idle branches, so code that fills a
 * cache must call Remember, and code that adds, removes or moves listeners must go through
 * CountListeners.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

Node::Node(std::string n) : name(std::move(n)) {}
Node::~Node() = default;

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    ActivationChanged(was);
}

// Takes the state from before the change because an ancestor may decide the outcome: switching on
// a child of an inactive node leaves now equal to wasActive, so nothing wakes.
void Node::ActivationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || !scene_ || scene_->building()) return;
    if (now)
        scene_->WakeTree(*this);
    else
        scene_->SleepTree(*this);
}

// An empty path gives this node, and a leading slash is just an empty part, not the root. From A,
// "../B" steps to the parent, then to its first child named B. The first match is final: a
// namesake further on is not tried. Null when a part is not found or ".." climbs past the top.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

std::string Node::Path() const {
    std::string p = name;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name + "/" + p;
    return p;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Node* n = newParent; n; n = n->parent_)
        if (n == this) return;  // never under our own subtree
    // Pose and active state must be read while the old parent is still in place.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    bool wasActive = activeInHierarchy();
    // Leaving the sibling list may drop the last other owner, so this keeps the node alive until a
    // new list holds it.
    std::shared_ptr<Node> self = shared_from_this();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
        // The whole subtree's listeners leave the old ancestors' counts here and join the new ones
        // once parent_ is set.
        parent_->CountListeners(-listenersBelow_);
    } else if (scene_) {
        scene_->TakeRoot(this);
    }
    parent_ = newParent;
    if (parent_) parent_->CountListeners(listenersBelow_);
    // Without a new parent the node stays in its scene and becomes a root there.
    Scene* target = newParent ? newParent->scene_ : scene_;
    if (newParent)
        newParent->children_.push_back(self);
    else if (target)
        target->AddRoot(self);
    if (target != scene_) SetSceneRecursive(target);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    } else {
        // The local values stay, but under another parent they give a different world transform.
        NotifyMoved();
    }
    ActivationChanged(wasActive);
}

void Node::SetSceneRecursive(Scene* s) {
    if (s != scene_)
        for (auto& c : components_) {
            if (scene_) scene_->Unregister(*c);
            if (s) s->Register(*c);
        }
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Node::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    NotifyMoved();
}
void Node::SetLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    NotifyMoved();
}
void Node::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    NotifyMoved();
}
void Node::SetLocalEuler(glm::vec3 degrees) {
    SetLocalRotation(EulerDegrees(degrees));
}

glm::mat4 Node::localToWorld() const {
    if (!(worldKnown_ & kMatrix)) {
        glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorld() * m : m;
        worldKnown_ |= kMatrix;
        Remember();
    }
    return worldMatrix_;
}

glm::vec3 Node::position() const {
    if (!parent_) return localPosition_;
    // A parent at (10,0,0) with scale 2 puts a child at local (1,0,0) at world (12,0,0).
    return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1));
}

glm::quat Node::rotation() const {
    if (!(worldKnown_ & kRotation)) {
        glm::quat r = localRotation_;
        // Built from the rotations alone, not from the matrix, so scale cannot distort it.
        for (const Node* n = parent_; n; n = n->parent_) r = n->localRotation_ * r;
        worldRotation_ = r;
        worldKnown_ |= kRotation;
        Remember();
    }
    return worldRotation_;
}

glm::vec3 Node::lossyScale() const {
    if (!(worldKnown_ & kScale)) {
        glm::vec3 s = localScale_;
        for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
        worldScale_ = s;
        worldKnown_ |= kScale;
        Remember();
    }
    return worldScale_;
}

void Node::SetPosition(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    NotifyMoved();
}

void Node::SetRotation(glm::quat r) {
    // World is parent times local, so the parent's inverse goes on the left.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : glm::normalize(r);
    NotifyMoved();
}

void Node::Rotate(glm::vec3 axis, float degrees) {
    SetLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
    if (!(worldKnown_ & kInverse)) {
        worldInverse_ = glm::inverse(localToWorld());
        worldKnown_ |= kInverse;
        Remember();
    }
    return glm::vec3(worldInverse_ * glm::vec4(world, 1));
}

void Node::Attach(std::shared_ptr<Component> c) {
    // The owner is set first, so the component knows its node when the scene registers or wakes
    // it.
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!scene_) return;
    scene_->Register(*raw);
    if (!scene_->building() && activeInHierarchy()) scene_->Wake(*raw);
}

void Node::AddTransformListener(TransformListener* l) {
    listeners_.push_back(l);
    CountListeners(1);
}
void Node::RemoveTransformListener(TransformListener* l) {
    auto it = std::remove(listeners_.begin(), listeners_.end(), l);
    // A listener added twice is removed twice here, and the counts fall by two.
    int removed = static_cast<int>(listeners_.end() - it);
    listeners_.erase(it, listeners_.end());
    if (removed) CountListeners(-removed);
}

void Node::CountListeners(int change) {
    for (Node* n = this; n; n = n->parent_) n->listenersBelow_ += change;
}

void Node::Remember() const {
    // Nothing forgotten above a node that holds something: the walk stops there.
    for (const Node* n = this; n && n->subtreeForgotten_; n = n->parent_)
        n->subtreeForgotten_ = false;
}

void Node::NotifyMoved() {
    worldKnown_ = 0;
    subtreeForgotten_ = true;  // a listener that reads a transform below marks it again
    for (auto* l : listeners_) l->OnNodeMoved();
    // A child is skipped only when nothing is cached and nobody listens in its whole subtree.
    for (auto& c : children_)
        if (!c->subtreeForgotten_ || c->listenersBelow_ > 0) c->NotifyMoved();
}

// Like NotifyMoved, but calls no listeners, so it can skip every branch already forgotten.
void Node::ForgetWorld() const {
    worldKnown_ = 0;
    subtreeForgotten_ = true;
    for (auto& c : children_)
        if (!c->subtreeForgotten_) c->ForgetWorld();
}

glm::quat EulerDegrees(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    // Z first, then X, then Y: q = Y * X * Z.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Undoes EulerDegrees as a rotation, not digit for digit: a yaw of 370 comes back as 10.
glm::vec3 ToEulerDegrees(glm::quat q) {
    glm::mat4 m = glm::mat4_cast(q);
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    return glm::degrees(glm::vec3(x, y, z));
}

}  // namespace engine
