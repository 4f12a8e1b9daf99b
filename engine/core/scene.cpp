/*
 * Owns a scene's node trees and takes their components through waking, starting, updating,
 * sleeping and destruction. Components are listed in all_, woken by WakeTree, queued in
 * pendingStart_, and updated only after RunStarts has started them. Destroy switches an object off
 * at once but leaves its removal to FlushDestroyed, so the raw pointers an update pass walks
 * survive a Destroy made during it. Sequences are coroutines tied to a host component:
 * StopSequences only flags them, and RunSequences or DestroyAll frees their frames.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

// The parent's child list or roots_ owns the node; the returned pointer does not. Nothing needs
// waking, since a new node has no components yet.
Node* Scene::CreateNode(std::string name, Node* parent) {
    auto n = std::make_shared<Node>(std::move(name));
    n->scene_ = this;
    n->parent_ = parent;
    if (parent)
        parent->children_.push_back(n);
    else
        roots_.push_back(n);
    return n.get();
}

// Only the first root with a matching name is searched: for "A/B" the first root "A" decides the
// result, even if a later "A" has the child.
Node* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_)
        if (r->name == first)
            return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::AddRoot(std::shared_ptr<Node> n) {
    roots_.push_back(std::move(n));
}

std::shared_ptr<Node> Scene::TakeRoot(Node* n) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == n) {
            // Holds the node across the erase, which may drop the last other owner.
            auto keep = *it;
            roots_.erase(it);
            return keep;
        }
    return nullptr;
}

void Scene::Register(Component& c) {
    if (!c.type_) c.type_ = engine_.registry.Find(std::type_index(typeid(c)));
    all_.push_back(&c);
    // A new component can change which one is first of its type, so the cached answers are
    // dropped.
    firstOfType_.clear();
}

void Scene::Unregister(Component& c) {
    for (auto it = firstOfType_.begin(); it != firstOfType_.end();)
        it = it->second == &c ? firstOfType_.erase(it) : std::next(it);
    // While the whole scene ends, erasing from all_ one by one would cost a full scan per
    // component. The address stays in all_ until DestroyAll clears the list.
    if (ending_) {
        gone_.insert(&c);
        return;
    }
    all_.erase(std::remove(all_.begin(), all_.end(), &c), all_.end());
}

namespace {
// Copies nodes and components depth first and records each source and its copy in map. Reference
// fields are not remapped here; CopyTree does that afterwards.
std::shared_ptr<Node> CloneTree(Engine& engine, const Node& src, RefRemap& map,
                                std::vector<std::pair<Component*, const TypeInfo*>>& copies) {
    auto n = std::make_shared<Node>(src.name);
    n->tag = src.tag;
    n->layer = src.layer;
    n->SetActive(src.activeSelf());
    n->SetLocalPosition(src.localPosition());
    n->SetLocalRotation(src.localRotation());
    n->SetLocalScale(src.localScale());
    map.nodes[&src] = n.get();
    for (auto& c : src.components()) {
        const Component& component = *c;
        const TypeInfo* t = c->typeInfo()
                                ? c->typeInfo()
                                : engine.registry.Find(std::type_index(typeid(component)));
        if (!t) throw std::logic_error("cannot copy an unregistered component on " + src.Path());
        auto copy = t->clone(*c);
        copy->SetTypeInfo(t);
        map.components[c.get()] = copy.get();
        copies.emplace_back(copy.get(), t);
        n->Attach(std::move(copy));  // off-scene: nothing wakes
    }
    for (auto& ch : src.children()) {
        // SetParent gets keepWorld false so that the child keeps the local transform just copied.
        auto cc = CloneTree(engine, *ch, map, copies);
        cc->SetParent(n.get(), false);
    }
    return n;
}
}  // namespace

std::shared_ptr<Node> CopyTree(Engine& engine, const Node& tmpl) {
    RefRemap map;
    std::vector<std::pair<Component*, const TypeInfo*>> copies;
    auto copy = CloneTree(engine, tmpl, map, copies);
    // Remapping waits until the whole tree is copied, because a field may refer to a node or
    // component that the walk reaches later.
    for (auto& [c, t] : copies)
        for (auto& f : t->fields) f.remap(*c, map);
    return copy;
}

Node* Scene::Instantiate(const Node& tmpl, Node* parent) {
    return Adopt(CopyTree(engine_, tmpl), parent);
}

Node* Scene::Adopt(std::shared_ptr<Node> node, Node* parent) {
    Node* raw = node.get();
    raw->parent_ = parent;
    // The subtree may already carry listeners; the new ancestors must count them, or a later move
    // would pass the subtree by without telling them.
    if (parent) parent->CountListeners(raw->listenersBelow_);
    if (parent)
        parent->children_.push_back(std::move(node));
    else
        roots_.push_back(std::move(node));
    raw->SetSceneRecursive(this);
    raw->NotifyMoved();
    // During building the wake is left to EndBuild, so no Awake runs in a half-built scene.
    if (!building_ && raw->activeInHierarchy()) WakeTree(*raw);
    return raw;
}

void Scene::EndBuild() {
    // Cleared before the wakes, so a node that an Awake instantiates wakes at once.
    building_ = false;
    // Over a copy: a root that leaves for the persistent scene as it wakes
    // (DontDestroyOnLoad in an Awake) must not make the next root miss its wake.
    const std::vector<std::shared_ptr<Node>> roots = roots_;
    for (const auto& root : roots)
        if (root->scene() == this) WakeTree(*root);
}

void Scene::WakeTree(Node& n) {
    if (!n.activeInHierarchy() || n.destroyPending_) return;
    auto keep = n.shared_from_this();
    // Indexed, with the size read again each time: an Awake may add components or children, which
    // can reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < n.components_.size(); ++i) {
        auto c = n.components_[i];
        Wake(*c);
    }
    for (size_t i = 0; i < n.children_.size(); ++i) {
        auto ch = n.children_[i];
        WakeTree(*ch);
    }
}

void Scene::SleepTree(Node& n) {
    auto keep = n.shared_from_this();
    for (size_t i = 0; i < n.components_.size(); ++i) Sleep(*n.components_[i]);
    for (size_t i = 0; i < n.children_.size(); ++i) SleepTree(*n.children_[i]);
}

// Calling this again is harmless: awoken_ limits Awake to one call and live_ stops a second
// OnEnable. A disabled component still gets its Awake.
void Scene::Wake(Component& c) {
    if (c.destroyPending_ || !c.node_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // The node is tested again because Awake may have switched it off.
    if (c.enabled_ && !c.live_ && c.node_->activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    }
    // Queued where the component is now: an Awake may have moved it to the
    // persistent scene, and its Start must not end with the scene it left.
    Scene& home = c.node_->scene() ? *c.node_->scene() : *this;
    if (!c.started_ && c.live_) home.pendingStart_.push_back(c.weak_from_this());
}

void Scene::QueueStarts(Node& n) {
    for (auto& c : n.components_)
        if (!c->started_ && c->live_ && !c->destroyPending_)
            pendingStart_.push_back(c->weak_from_this());
    for (auto& ch : n.children_) QueueStarts(*ch);
}

void Scene::Sleep(Component& c) {
    StopSequences(c);
    if (!c.live_) return;
    // Cleared before OnDisable, so a nested Sleep returns early.
    c.live_ = false;
    c.OnDisable();
}

void Scene::RunStarts() {
    started_ = true;
    // A Start may wake further components. They land in the emptied queue and start in the next
    // round, before this returns.
    while (!pendingStart_.empty()) {
        startScratch_.clear();
        std::swap(startScratch_, pendingStart_);
        for (auto& w : startScratch_) {
            auto c = w.lock();
            // One component can be queued twice, which started_ catches. One that is asleep is
            // dropped here, and a later Wake queues it again.
            if (!c || c->started_ || c->destroyPending_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    // A snapshot, so components registered during the pass wait for the next one. RunUpdate uses
    // the same buffer, so the two must not nest.
    scratch_.assign(all_.begin(), all_.end());
    for (Component* c : scratch_)
        if (c->live_ && c->started_ && !c->destroyPending_) c->FixedUpdate();
}

void Scene::StepSystems(float dt) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Step(dt);
    // Contacts go out only after every system has stepped, so their handlers see no half-stepped
    // state.
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->DispatchContacts();
}

void Scene::RunUpdate() {
    scratch_.assign(all_.begin(), all_.end());
    for (Component* c : scratch_)
        if (c->live_ && c->started_ && !c->destroyPending_) c->Update();
}

namespace {
// Turns a relative wait into a fixed deadline, once per wait: 0.5 seconds begun at time 10 gives
// until 10.5.
void MakeTimed(Sequence::promise_type& p, const Clock& clock) {
    if (p.timed) return;
    p.timed = true;
    if (p.wait == WaitKind::Seconds)
        p.until = (clock.inFixedStep ? clock.fixedTime : clock.time) + p.seconds;
    if (p.wait == WaitKind::Frame) p.frame = clock.frameCount;
}
}  // namespace

void Scene::Host(Component& host, Sequence seq) {
    // The scene now owns the coroutine frame and must destroy it.
    auto h = seq.release();
    MakeTimed(h.promise(), engine_.clock);
    sequences_.push_back({host.weak_from_this(), &host, h, false});
}

void Scene::StopSequences(const Component& host) {
    // Flagged rather than destroyed, since the caller may be running inside that very coroutine,
    // and destroying one that is not suspended is undefined.
    for (auto& r : sequences_)
        if (r.hostRaw == &host) r.killed = true;
}

void Scene::RunSequences(const Clock& clock) {
    // The count is fixed up front, so sequences hosted during this pass are first considered in
    // the next.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        if (sequences_[i].killed) continue;
        auto host = sequences_[i].host.lock();
        if (!host || !host->live_ || host->destroyPending_) {
            sequences_[i].killed = true;
            continue;
        }
        Sequence::Handle h = sequences_[i].handle;
        auto& p = h.promise();
        if (p.hasActor && p.actor.expired()) {
            sequences_[i].killed = true;
            continue;
        }
        MakeTimed(p, clock);
        bool ready = true;
        switch (p.wait) {
            case WaitKind::Seconds:
                // The small tolerance keeps rounding in the clock from delaying a wait by another
                // frame.
                ready = clock.time + 1e-9 >= p.until;
                break;
            case WaitKind::Frame:
                // A wait begun in frame 7 ends in frame 8 at the earliest.
                ready = clock.frameCount > p.frame;
                break;
            case WaitKind::Until:
                ready = p.condition();
                break;
            case WaitKind::None:
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the coroutine sets its next wait while it runs.
        p.wait = WaitKind::None;
        p.condition = nullptr;
        h.resume();  // may host new sequences: entries are re-read by index
        if (h.done())
            sequences_[i].killed = true;
        else
            MakeTimed(h.promise(), clock);
    }
    // Drop the ended ones in place, keeping the order (no scratch buffer).
    size_t kept = 0;
    // With A, B, C and B killed, C moves to slot 1, kept ends at 2 and the tail is erased.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].killed) {
            if (sequences_[i].handle) sequences_[i].handle.destroy();
            continue;
        }
        if (kept != i) sequences_[kept] = std::move(sequences_[i]);
        ++kept;
    }
    sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(kept), sequences_.end());
}

void Scene::MarkDestroyed(Node& n) {
    n.destroyPending_ = true;
    for (auto& c : n.components_) c->destroyPending_ = true;
    for (auto& ch : n.children_) MarkDestroyed(*ch);
}

void Scene::MarkLeaving(Node& n) {
    for (auto& c : n.components_) c->leaving_ = true;
    for (auto& ch : n.children_) MarkLeaving(*ch);
}

void Scene::Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    // Switched off now, in the same order as SetActive(false), then gone at the end of the frame.
    MarkLeaving(*node);
    // OnDisable runs with leaving_ set on the whole subtree but destroyPending_ not yet set.
    SleepTree(*node);
    MarkDestroyed(*node);
    destroyNodes_.push_back(node->weak_from_this());
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->leaving_ = true;
    Sleep(*c);
    c->destroyPending_ = true;
    destroyComponents_.push_back(c->weak_from_this());
}

// Children are destroyed before their parent's components. leaveParent is false for them because
// the parent empties its whole list at once; only the top node removes itself and its listener
// count from its ancestors.
void Scene::DestroyNow(Node& n, bool leaveParent) {
    auto keep = n.shared_from_this();
    // The children go with it: each is let go of at once below, not searched
    // for in the list one by one (a course node holds thousands).
    for (auto& ch : std::vector<std::shared_ptr<Node>>(n.children_)) DestroyNow(*ch, false);
    n.children_.clear();
    for (auto& c : n.components_) {
        Sleep(*c);
        // OnDestroy is paired with Awake: a component that never woke gets neither.
        if (c->awoken_) c->OnDestroy();
        Unregister(*c);
    }
    if (n.parent_) {
        if (leaveParent) {
            auto& sib = n.parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
            n.parent_->CountListeners(-n.listenersBelow_);
        }
        n.parent_ = nullptr;
        // The cached world transform included the parent's, which no longer applies.
        n.ForgetWorld();
    } else {
        TakeRoot(&n);
    }
}

void Scene::FlushDestroyed() {
    // An OnDestroy may destroy more objects, so this repeats until both queues stay empty. Each
    // queue is moved out first, so new entries do not disturb the loop over it.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& w : nodes)
            if (auto n = w.lock()) DestroyNow(*n);
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c) continue;
            if (c->awoken_) c->OnDestroy();
            Unregister(*c);
            auto& list = c->node_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
    }
}

void Scene::DestroyAll() {
    ending_ = true;
    for (auto& r : sequences_) r.killed = true;
    for (auto& r : roots_) MarkLeaving(*r);
    // Everything is asleep and marked before the first OnDestroy runs.
    for (auto& r : roots_) {
        SleepTree(*r);
        MarkDestroyed(*r);
    }
    // Over a copy, since DestroyNow takes each root out of roots_.
    for (auto& r : std::vector<std::shared_ptr<Node>>(roots_)) DestroyNow(*r);
    for (auto& r : sequences_)
        if (r.handle) r.handle.destroy();
    sequences_.clear();
    roots_.clear();
    all_.clear();
    gone_.clear();
    ending_ = false;
    destroyNodes_.clear();
    destroyComponents_.clear();
    // Systems go last, so they still exist while components run OnDisable and OnDestroy.
    systems_.clear();
    systemOrder_.clear();
}

void Scene::MoveSequencesTo(Scene& other, const Node& subtree) {
    for (auto& r : sequences_) {
        // Killed entries are skipped before hostRaw is used, as their host may already be gone.
        if (r.killed) continue;
        for (const Node* n = &r.hostRaw->node(); n; n = n->parent())
            if (n == &subtree) {
                other.sequences_.push_back(r);
                r.killed = true;
                // The other scene owns the frame now; the empty handle keeps it from being
                // destroyed twice. Killed entries that still have a handle stay for RunSequences
                // to free.
                r.handle = {};
                break;
            }
    }
    std::erase_if(sequences_, [](const Running& r) { return r.killed && !r.handle; });
}

}  // namespace engine
