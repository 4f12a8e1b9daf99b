#pragma once
// An animation state machine asset: states that each play a clip of keyframed
// node properties, and transitions between them on parameter conditions.
// Read from JSON:
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "speed": 1,
//                "clip": {"length": 1, "loop": true,
//                         "curves": [{"path": "Window", "property": "localScale",
//                                     "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.2, "v": [1, 1,
//                                     1]}]}]}}],
//    "transitions": [{"from": "Any", "to": "In", "exitTime": 0.9, "canTransitionToSelf": false,
//                     "conditions": [{"trigger": "In"}, {"bool": "CanRun", "equals": true},
//                                    {"int": "AnimationID", "op": "==", "value": 2},
//                                    {"float": "Speed", "op": ">", "value": 0.5}]}]}
// Properties: localPosition, localScale, localEulerAngles (degrees), active.
// Paths are below the animator's node ("" is the node itself).
// A state may instead (or as well) play a skeleton's clip from a glTF file,
// bound to the animator's joints by name, and a transition may cross-fade
// into it over `duration` seconds:
//   {"name": "Run", "motion": {"file": "characters/clips.glb", "clip": "Run", "loop": true}}
//   {"from": "Idle", "to": "Run", "duration": 0.15, "conditions": [...]}
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/skeletal_clip.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalScale, LocalEulerAngles, Active };

struct Keyframe {
    float time = 0;
    glm::vec3 value{0};  // active: x != 0
};

struct Curve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<Keyframe> keys;  // sorted by time
    // Linear between keys (a step for `active`), held before the first and after the last.
    glm::vec3 Sample(float t) const;
};

struct Clip {
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;
};

struct Motion {
    std::string file, clip;              // as the state names them
    std::shared_ptr<const void> owner;   // keeps the file's data alive
    const SkeletalClip* data = nullptr;  // set when the machine is loaded
    std::vector<int> channelJoint;       // per channel: index into StateMachine::joints
};

struct AnimState {
    std::string name;
    float speed = 1;
    Clip clip;
    Motion motion;
    bool hasMotion() const { return motion.data != nullptr; }
};

struct Condition {
    enum Kind { Bool, Int, Float, Trigger } kind = Trigger;
    enum Op { Equals, NotEquals, Greater, Less } op = Equals;
    int parameter = 0;  // Animator::StringToHash of the name
    float value = 0;
};

struct Transition {
    int from = -1;  // state index; -1: from any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 0;  // in clip lengths of the source state
    bool canTransitionToSelf = false;
    float duration = 0;  // seconds of cross-fade between two states' motions
    std::vector<Condition> conditions;
};

struct StateMachine {
    std::vector<AnimState> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    size_t maxCurves = 0;             // of any one state
    std::vector<std::string> joints;  // every joint a motion keys
    int Find(std::string_view name) const;
};

// Throws std::runtime_error naming the JSON path of the fault. Motions are
// named but not yet bound (see BindMotion).
StateMachine ParseStateMachine(const nlohmann::json& doc);

// Gives state `state` its motion's data; maps its channels to joints.
void BindMotion(StateMachine& m, size_t state, std::shared_ptr<const void> owner,
                const SkeletalClip& clip);

}  // namespace engine
