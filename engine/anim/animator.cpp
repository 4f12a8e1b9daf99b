/*
 * Plays a state machine on the nodes below its own. Each Update advances the state's time, takes
 * at most one transition, then writes the state's curves to their nodes and, unless headless, its
 * skeletal pose to the joints. Load fetches the machine, enters the first state and binds the
 * joints; Enter binds the curve targets anew for every state. Parameters are set by callers,
 * tested by Holds, and triggers are cleared by Consume once a transition uses them. During a
 * cross-fade the old state keeps its own time and only joint poses are blended, while curves
 * switch at once.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_assets.h"
#include "engine/anim/state_machine.h"
#include "engine/app/engine.h"
#include "engine/assets/model_import.h"

namespace engine {

// A 32-bit FNV-1a hash. Characters are taken as unsigned bytes, so names outside ASCII hash alike
// whether char is signed or not. The result may be negative, so a negative id is valid.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Parameters.

Animator::Param* Animator::Find(int id) {
    for (auto& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::Param* Animator::Find(int id) const {
    return const_cast<Animator*>(this)->Find(id);
}

// The first write creates the parameter; reads do not, and give zero or false for an unknown id.
// The reference points into a vector, so it must not be kept across another Get.
Animator::Param& Animator::Get(int id, Param::Kind kind) {
    Param* p = Find(id);
    if (!p) {
        params_.push_back({id, kind, 0, 0});
        p = &params_.back();
    }
    p->kind = kind;
    return *p;
}

void Animator::SetBool(int id, bool v) {
    Get(id, Param::Bool).value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) const {
    const Param* p = Find(id);
    return p && p->value != 0;
}
void Animator::SetInteger(int id, int v) {
    // Integers are stored as floats, so they are exact only up to 16777216 in size.
    Get(id, Param::Int).value = static_cast<float>(v);
}
int Animator::GetInteger(int id) const {
    const Param* p = Find(id);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(int id, float v) {
    Get(id, Param::Float).value = v;
}
float Animator::GetFloat(int id) const {
    const Param* p = Find(id);
    return p ? p->value : 0.0f;
}
void Animator::SetTrigger(int id) {
    Param& p = Get(id, Param::Trigger);
    p.value = 1;
    // The value is the pending flag, which is cleared when the trigger is used or reset; this
    // count only goes up. Set, used and set again, the trigger counts 2.
    ++p.fired;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = Find(id)) p->value = 0;
}
bool Animator::GetTrigger(int id) const {
    return GetBool(id);
}
int Animator::TriggerCount(int id) const {
    const Param* p = Find(id);
    return p ? p->fired : 0;
}

// The state machine.

void Animator::SetController(const std::string& asset) {
    controller = asset;
    Load();
}

void Animator::Load() {
    // Noted before anything can fail, so Start does not try the same controller again after
    // SetController has already loaded it.
    loadTried_ = true;
    loadedFrom_ = controller;
    machine_ = nullptr;
    stateIndex_ = -1;
    state_.clear();
    stateTime_ = 0;
    if (controller.empty()) return;
    machine_ = engine().persistentScene().System<AnimationAssets>().Load(controller);
    if (machine_) {
        bindings_.reserve(machine_->maxCurves);
        int first = startState.empty() ? -1 : machine_->Find(startState);
        // A start state that is not in the machine falls back to the default state.
        Enter(first >= 0 ? first : machine_->defaultState);
        BindJoints();
    }
}

// Takes the joints' current transforms as the rest pose. A joint that is not found still gets an
// entry, because channels refer to joints by their index in the machine's list.
void Animator::BindJoints() {
    joints_.clear();
    rest_.clear();
    for (const std::string& name : machine_->joints) {
        Node* j = FindNodeNamed(node(), name);
        joints_.emplace_back(j);
        JointPose rest;
        if (j) rest = {j->localPosition(), j->localRotation(), j->localScale()};
        rest_.push_back(rest);
    }
    pose_.assign(rest_.size(), JointPose{});
    fadePose_.assign(rest_.size(), JointPose{});
}

void Animator::Start() {
    if (!loadTried_ || loadedFrom_ != controller) Load();
}

// Being enabled again restarts from the default state, not from startState. Before the first load
// there is no machine and nothing happens.
void Animator::OnEnable() {
    if (machine_) Enter(machine_->defaultState);
}

void Animator::Enter(int state) {
    // Entering a state ends any fade in progress, so a new fade must be set up after this call.
    fromState_ = -1;
    stateIndex_ = state;
    const AnimState& s = machine_->states[static_cast<size_t>(state)];
    state_ = s.name;
    stateTime_ = 0;
    // Curve targets are looked up on entry, so a model spawned below the
    // animator after its start is still found.
    bindings_.clear();
    // One binding per curve in the same order, since Apply pairs them by index. An empty path
    // means the animator's own node.
    for (const Curve& c : s.clip.curves)
        bindings_.emplace_back(c.path.empty() ? &node() : node().Find(c.path));
}

bool Animator::Holds(const Transition& t) const {
    if (t.from >= 0 && t.from != stateIndex_) return false;
    if (t.from < 0 && t.to == stateIndex_ && !t.canTransitionToSelf) return false;
    if (t.hasExitTime) {
        const AnimState& s = machine_->states[static_cast<size_t>(stateIndex_)];
        // The time is not wrapped for looping clips. With a length of 2 s and an exit time of 0.75
        // the transition can be taken from 1.5 s on, and still at 3 s, where this gives 1.5. A
        // clip without length counts as finished.
        float normalized = s.clip.length > 0 ? stateTime_ / s.clip.length : 1.0f;
        if (normalized < t.exitTime) return false;
    }
    for (const Condition& c : t.conditions) {
        const Param* p = Find(c.parameter);
        // A parameter that was never set counts as 0, so a condition asking for false holds from
        // the start.
        float v = p ? p->value : 0.0f;
        switch (c.kind) {
            case Condition::Trigger:
            case Condition::Bool:
                if ((v != 0) != (c.kind == Condition::Trigger || c.value != 0)) return false;
                break;
            case Condition::Int:
            case Condition::Float:
                // Each test is negated as a whole, so a NaN value fails Equals, Greater and Less.
                if (c.op == Condition::Equals && !(v == c.value)) return false;
                if (c.op == Condition::NotEquals && !(v != c.value)) return false;
                if (c.op == Condition::Greater && !(v > c.value)) return false;
                if (c.op == Condition::Less && !(v < c.value)) return false;
                break;
        }
    }
    return true;
}

// Only the triggers this transition asked for are cleared; others stay pending for a later one.
void Animator::Consume(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (c.kind == Condition::Trigger) ResetTrigger(c.parameter);
}

void Animator::Update() {
    if (!machine_ || stateIndex_ < 0) return;
    float dt = engine().clock.deltaTime() * speed;
    if (speed == 0) return;  // frozen: no time passes, nothing changes
    stateTime_ += dt * machine_->states[static_cast<size_t>(stateIndex_)].speed;
    if (fromState_ >= 0) {
        fromTime_ += dt * machine_->states[static_cast<size_t>(fromState_)].speed;
        // The fade follows the animator's speed but neither state's own: at speed 2 a 0.5 s fade
        // is over in 0.25 s.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fromState_ = -1;
    }
    // "Any" transitions first, then the current state's, each in file order.
    const Transition* taken = nullptr;
    // The first transition that holds wins and the search ends, so a chain of ready transitions
    // takes one frame for each step.
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const Transition& t : machine_->transitions)
            if ((pass == 0) == (t.from < 0) && Holds(t)) {
                taken = &t;
                break;
            }
    if (taken) {
        // The pose the old state reached stays (an "In" that ends on exit
        // time leaves its window fully open, not a frame short of it).
        Apply();
        Consume(*taken);
        // Saved here because Enter replaces the index and sets the time to zero.
        int from = stateIndex_;
        float fromTime = stateTime_;
        Enter(taken->to);
        // Without a duration, or with a state that has no motion, the change is a cut. A
        // transition taken during a fade starts from the current state's own pose, not from the
        // blended one.
        if (taken->duration > 0 && machine_->states[static_cast<size_t>(from)].hasMotion() &&
            machine_->states[static_cast<size_t>(taken->to)].hasMotion()) {
            fromState_ = from;
            fromTime_ = fromTime;
            fadeElapsed_ = 0;
            fadeLength_ = taken->duration;
        }
    }
    // After a transition this writes the new state's curves at time 0 in the same frame.
    Apply();
    ApplyMotion();
}

// Looping clips wrap and others hold their end: at 5 s in a 2 s clip that is 1 s or 2 s. Joints
// without a channel keep what the caller put in `pose`, so it must be filled first.
void Animator::SampleMotion(int state, float time, std::vector<JointPose>& pose) const {
    const AnimState& s = machine_->states[static_cast<size_t>(state)];
    float t = time;
    if (s.clip.loop && s.clip.length > 0)
        t = std::fmod(t, s.clip.length);
    else
        t = std::min(t, s.clip.length);
    const auto& channels = s.motion.data->channels;
    for (size_t c = 0; c < channels.size(); ++c)
        channels[c].SampleInto(t, pose[static_cast<size_t>(s.motion.channelJoint[c])]);
}

void Animator::ApplyMotion() {
    // Nothing reads a skeleton's pose but the renderer.
    if (engine().headless || !machine_->states[static_cast<size_t>(stateIndex_)].hasMotion())
        return;
    // Starting from rest each frame returns joints this clip does not move to their rest pose,
    // instead of leaving them where an earlier state put them.
    std::copy(rest_.begin(), rest_.end(), pose_.begin());
    SampleMotion(stateIndex_, stateTime_, pose_);
    if (fromState_ >= 0) {
        std::copy(rest_.begin(), rest_.end(), fadePose_.begin());
        SampleMotion(fromState_, fromTime_, fadePose_);
        // The share of the fade that has passed: 0.1 s into a 0.4 s fade gives 0.25.
        float f = fadeLength_ > 0 ? std::min(fadeElapsed_ / fadeLength_, 1.0f) : 1.0f;
        for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = Blend(fadePose_[i], pose_[i], f);
    }
    for (size_t i = 0; i < joints_.size(); ++i) {
        Node* j = joints_[i].get();
        if (!j) continue;
        j->SetLocalPosition(pose_[i].translation);
        j->SetLocalRotation(pose_[i].rotation);
        if (pose_[i].scale != j->localScale()) j->SetLocalScale(pose_[i].scale);
    }
}

void Animator::Apply() {
    const Clip& clip = machine_->states[static_cast<size_t>(stateIndex_)].clip;
    float t = stateTime_;
    if (clip.loop && clip.length > 0)
        t = std::fmod(t, clip.length);
    else
        t = std::min(t, clip.length);
    for (size_t i = 0; i < clip.curves.size() && i < bindings_.size(); ++i) {
        Node* n = bindings_[i].get();
        // A curve whose target is missing is skipped; the others still play.
        if (!n) continue;
        const Curve& c = clip.curves[i];
        glm::vec3 v = c.Sample(t);
        switch (c.property) {
            case ClipProperty::LocalPosition:
                n->SetLocalPosition(v);
                break;
            case ClipProperty::LocalScale:
                n->SetLocalScale(v);
                break;
            case ClipProperty::LocalEulerAngles:
                n->SetLocalEuler(v);
                break;
            // Only x counts: zero is off and anything else is on. SetActive is called only when
            // that differs from the node's own setting.
            case ClipProperty::Active:
                // Switching off the animator's own node would stop the animator itself.
                if (n != &node() && n->activeSelf() != (v.x != 0)) n->SetActive(v.x != 0);
                break;
        }
    }
}

}  // namespace engine
