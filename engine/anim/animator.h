#pragma once
// An animation controller: named parameters (bool, int, float, trigger),
// addressed by name or by the id StringToHash gives, a playback speed and an
// exchangeable state machine asset (states, clips, transitions on parameters).
// The same machinery moves character rigs and slides interface windows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal_clip.h"
#include "engine/core/component.h"

namespace engine {

struct StateMachine;

class Animator : public Component {
  public:
    Animator() = default;
    // A copy has the asset and speed, and starts with fresh parameters.
    Animator(const Animator& o)
        : Component(o), controller(o.controller), speed(o.speed), startState(o.startState) {}

    // Scene-set fields.
    std::string
        controller;  // state machine asset, e.g. "animation/runner.json"; empty: parameters only
    float speed = 1;
    std::string startState;  // the state to start in; empty: the machine's default

    // FNV-1a of the name: stable across runs and builds.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    // A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    // How often the trigger was fired since creation (for tests and tools).
    int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }
    int TriggerCount(int id) const;

    // Exchanges the state machine; parameters are kept. The new machine starts
    // in its default state. A missing or malformed asset logs one error and
    // leaves the animator with parameters only.
    void SetController(const std::string& asset);
    bool hasStateMachine() const { return machine_ != nullptr; }
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }

    void Start() override;
    // Switched on again, the machine restarts from its default state (the
    // parameters stay as they were).
    void OnEnable() override;
    // Advances the clip by deltaTime x speed x the state's speed, takes at most
    // one transition, then writes the clip's properties to the nodes. Skeleton
    // poses are written only when something draws them (not in headless runs).
    void Update() override;
    // Whether a cross-fade from another state is under way.
    bool fading() const { return fromState_ >= 0; }

  private:
    struct Param {
        int id;
        enum Kind { Bool, Int, Float, Trigger } kind;
        float value;
        int fired;
    };
    Param* Find(int id);
    const Param* Find(int id) const;
    Param& Get(int id, Param::Kind kind);

    void Load();
    void Enter(int state);
    bool Holds(const struct Transition& t) const;
    void Consume(const struct Transition& t);
    void Apply();
    void BindJoints();
    void ApplyMotion();
    void SampleMotion(int state, float time, std::vector<JointPose>& pose) const;

    std::vector<Param> params_;
    std::string state_;
    float stateTime_ = 0;
    std::shared_ptr<const StateMachine> machine_;
    std::string loadedFrom_;  // the asset machine_ came from (even when it failed)
    bool loadTried_ = false;
    int stateIndex_ = -1;
    std::vector<Ref<Node>> bindings_;  // the current state's curve targets
    // Skeleton: the machine's joints found below this node, their rest
    // transforms, and the pose being built (and the one faded from).
    std::vector<Ref<Node>> joints_;
    std::vector<JointPose> rest_, pose_, fadePose_;
    int fromState_ = -1;
    float fromTime_ = 0, fadeElapsed_ = 0, fadeLength_ = 0;
};

}  // namespace engine
