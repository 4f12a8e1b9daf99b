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
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

struct AnimState {
    std::string name;
    float speed = 1;
    Clip clip;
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
    std::vector<Condition> conditions;
};

struct StateMachine {
    std::vector<AnimState> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
    size_t maxCurves = 0;  // of any one state
    int Find(std::string_view name) const;
};

// Throws std::runtime_error naming the JSON path of the fault.
StateMachine ParseStateMachine(const nlohmann::json& doc);

}  // namespace engine
