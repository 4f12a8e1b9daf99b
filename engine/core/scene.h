#pragma once
// A scene owns its node tree, the components' lifecycle, the sequences its
// components host and its systems (the physics world among them).
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/time/clock.h"

namespace engine {

class Engine;

// A copy of a template tree outside any scene (nothing wakes), references
// inside the template pointed at the copy's own nodes and components.
std::shared_ptr<Node> CopyTree(Engine& engine, const Node& tmpl);

// A per-scene service stepped by the frame loop (the physics world is one).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void Step(float /*dt*/) {}  // one physics step
    virtual void DispatchContacts() {}  // after the step: trigger and collision callbacks
};

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::string path;  // the file it was loaded from, if any

    // Tree.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    Node* Find(std::string_view path) const;  // "Root/Child/..."
    // Makes a copy of a template (a node of any scene, or a prefab template)
    // under `parent`, keeping the template's local transform. References
    // inside the template are pointed at the copy's own nodes and components.
    Node* Instantiate(const Node& tmpl, Node* parent = nullptr);
    // Adopts a tree built outside any scene (a loader's or a copy) under parent.
    Node* Adopt(std::shared_ptr<Node> node, Node* parent);

    // Destruction is deferred to the end of the frame.
    void Destroy(Node* node);
    void Destroy(Component* component);

    // Searches. Inactive objects are found only when asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        // Counting inactive objects, the first match changes only when it goes
        // or a newcomer arrives: remembered, so a course of thousands of
        // obstacles finding the one player costs one search, not thousands.
        std::optional<std::type_index> key;
        if (includeInactive) {
            key.emplace(typeid(T));
            if (auto it = firstOfType_.find(*key); it != firstOfType_.end())
                if (!it->second || !it->second->destroyPending_)
                    return it->second ? dynamic_cast<T*>(it->second) : nullptr;
        }
        T* found = nullptr;
        for (Component* c : all_)
            if (!Gone(c) && !c->destroyPending_ &&
                (includeInactive || c->node().activeInHierarchy()))
                if ((found = dynamic_cast<T*>(c))) break;
        if (key) firstOfType_[*key] = found;
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : all_)
            if (!Gone(c) && !c->destroyPending_ &&
                (includeInactive || c->node().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<Component*>& components() const { return all_; }

    // Systems, made on first use. A scene has a handful and components ask for
    // them on every ray and step, so they sit on a short list, not in a hash.
    template <class S>
    S& System() {
        if (S* s = FindSystem<S>()) return *s;
        auto made = std::make_unique<S>(*this);
        S* raw = made.get();
        systems_.push_back({std::type_index(typeid(S)), std::move(made)});
        systemOrder_.push_back(raw);
        return *raw;
    }
    template <class S>
    S* FindSystem() const {
        const std::type_index type(typeid(S));
        for (auto& [t, s] : systems_)
            if (t == type) return static_cast<S*>(s.get());
        return nullptr;
    }

    // While building, components are attached without waking; EndBuild wakes
    // them all in tree order (Awake, OnEnable), and their Starts are queued.
    void BeginBuild() { building_ = true; }
    void EndBuild();
    bool building() const { return building_; }

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    // The scene's first Starts have run (it has been through a frame).
    bool started() const { return started_; }
    void RunFixedUpdate();
    void StepSystems(float dt);
    void RunUpdate();
    void RunSequences(const Clock& clock);
    void FlushDestroyed();

    // Sequences.
    void Host(Component& host, Sequence seq);
    void StopSequences(const Component& host);
    size_t runningSequences() const { return sequences_.size(); }

    // Used by Node and Component.
    void Wake(Component& c);
    void Sleep(Component& c);  // OnDisable and the end of its sequences
    void WakeTree(Node& n);
    void SleepTree(Node& n);
    void AddRoot(std::shared_ptr<Node> n);
    std::shared_ptr<Node> TakeRoot(Node* n);
    void DestroyAll();
    void Register(Component& c);
    void Unregister(Component& c);
    void MoveSequencesTo(Scene& other, const Node& subtree);
    // Queues the Starts still owed in a subtree that has just moved here.
    void QueueStarts(Node& n);
    void RegisterTree(Node& n) { n.SetSceneRecursive(this); }

  private:
    struct Running {
        std::weak_ptr<Component> host;
        Component* hostRaw;
        Sequence::Handle handle;
        bool killed = false;
    };
    // `leaveParent`: take it out of its parent's children (false when the parent goes too).
    void DestroyNow(Node& n, bool leaveParent = true);
    void MarkDestroyed(Node& n);
    void MarkLeaving(Node& n);  // before the tree's OnDisables, so they can tell a destroy

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool building_ = false;
    bool started_ = false;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<Component*> all_;
    std::vector<Component*> scratch_;
    mutable std::unordered_map<std::type_index, Component*> firstOfType_;
    // While the whole scene goes, the components gone so far stay in all_
    // (taking each out would cost the scene's size, every time) and are
    // skipped here instead.
    bool ending_ = false;
    std::unordered_set<const Component*> gone_;
    bool Gone(const Component* c) const { return ending_ && gone_.count(c); }
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::weak_ptr<Component>> startScratch_;
    std::vector<Running> sequences_;
    std::vector<std::weak_ptr<Node>> destroyNodes_;
    std::vector<std::weak_ptr<Component>> destroyComponents_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine
