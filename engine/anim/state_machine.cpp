/*
 * Turns a JSON document into the states and transitions an animator plays, and samples the curves
 * in them. All states are read before the default state and the transitions, because those name
 * states and are stored as indices. The checks here raise a fault that carries the path of the
 * value, such as $.states[2].clip, and errors from the JSON library are rethrown as
 * std::runtime_error too, so both reach the caller as one type. Parsing only names a skeleton
 * motion; BindMotion has to follow before that state has motion data.
 */
#include "engine/anim/state_machine.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/anim/animator.h"

namespace engine {

using nlohmann::json;

// Relies on keys sorted by time, which ParseClip sees to. An empty curve gives zero, and times
// outside the keys give the nearest end's value.
glm::vec3 Curve::Sample(float t) const {
    if (keys.empty()) return glm::vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t; the checks above guarantee that it exists and has
    // a predecessor. With keys at 0, 1, 1 and 2, t = 1 lands on the second key at 1, so two keys
    // at one time make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == ClipProperty::Active) return a.value;
    float span = b.time - a.time;
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return glm::mix(a.value, b.value, f);
}

int StateMachine::Find(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

struct Fault : std::runtime_error {
    Fault(const std::string& where, const std::string& what)
        : std::runtime_error(where + ": " + what) {}
};

// The check must come before the lookup, since operator[] on a const json object is undefined for
// an absent key. The result refers into j and lives no longer than it.
const json& Need(const json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw Fault(where, fmt::format("missing \"{}\"", key));
    return j[key];
}

float Number(const json& j, const std::string& where) {
    if (!j.is_number()) throw Fault(where, "expected a number");
    return j.get<float>();
}

ClipProperty Property(const std::string& name, const std::string& where) {
    if (name == "localPosition") return ClipProperty::LocalPosition;
    if (name == "localScale") return ClipProperty::LocalScale;
    if (name == "localEulerAngles") return ClipProperty::LocalEulerAngles;
    if (name == "active") return ClipProperty::Active;
    throw Fault(where, fmt::format("unknown property \"{}\"", name));
}

// An active key may be a boolean or a number, and is spread over all three components, so x holds
// it for readers that test x != 0. The other properties need exactly three numbers.
glm::vec3 KeyValue(const json& v, ClipProperty p, const std::string& where) {
    if (p == ClipProperty::Active) {
        if (v.is_boolean()) return glm::vec3(v.get<bool>() ? 1.0f : 0.0f);
        return glm::vec3(Number(v, where));
    }
    if (!v.is_array() || v.size() != 3) throw Fault(where, "expected an array of 3 numbers");
    return {Number(v[0], where + "[0]"), Number(v[1], where + "[1]"), Number(v[2], where + "[2]")};
}

// Absent fields keep the defaults of Clip: length 1, no loop, no curves.
Clip ParseClip(const json& j, const std::string& where) {
    Clip c;
    if (j.contains("length")) c.length = Number(j["length"], where + ".length");
    if (j.contains("loop")) c.loop = j["loop"].get<bool>();
    if (!j.contains("curves")) return c;
    const json& curves = j["curves"];
    for (size_t i = 0; i < curves.size(); ++i) {
        std::string at = fmt::format("{}.curves[{}]", where, i);
        Curve cv;
        cv.path = curves[i].value("path", "");
        // The property has to be known before the keys are read, as KeyValue chooses the accepted
        // form of "v" by it.
        cv.property =
            Property(Need(curves[i], "property", at).get<std::string>(), at + ".property");
        const json& keys = Need(curves[i], "keys", at);
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string kat = fmt::format("{}.keys[{}]", at, k);
            cv.keys.push_back({Number(Need(keys[k], "t", kat), kat + ".t"),
                               KeyValue(Need(keys[k], "v", kat), cv.property, kat + ".v")});
        }
        // Sampling searches by time, so keys may stand in any order in the asset. The sort is
        // stable to keep keys of equal time in their written order, which decides the two sides of
        // a jump.
        std::stable_sort(cv.keys.begin(), cv.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        c.curves.push_back(std::move(cv));
    }
    return c;
}

Condition::Op ParseOp(const std::string& op, const std::string& where) {
    if (op == "==") return Condition::Equals;
    if (op == "!=") return Condition::NotEquals;
    if (op == ">") return Condition::Greater;
    if (op == "<") return Condition::Less;
    throw Fault(where, fmt::format("unknown comparison \"{}\"", op));
}

// The first kind found in the order trigger, bool, int, float wins. Names become ids through the
// animator's own hash, so they match the ids its setters use. A bool is stored as a number with op
// left at Equals: "equals": false gives value 0, and leaving it out gives 1.
Condition ParseCondition(const json& j, const std::string& where) {
    Condition c;
    if (j.contains("trigger")) {
        c.kind = Condition::Trigger;
        c.parameter = Animator::StringToHash(j["trigger"].get<std::string>());
    } else if (j.contains("bool")) {
        c.kind = Condition::Bool;
        c.parameter = Animator::StringToHash(j["bool"].get<std::string>());
        c.value = j.value("equals", true) ? 1.0f : 0.0f;
    } else if (j.contains("int") || j.contains("float")) {
        bool isInt = j.contains("int");
        c.kind = isInt ? Condition::Int : Condition::Float;
        c.parameter = Animator::StringToHash(j[isInt ? "int" : "float"].get<std::string>());
        c.op = ParseOp(Need(j, "op", where).get<std::string>(), where + ".op");
        c.value = Number(Need(j, "value", where), where + ".value");
    } else {
        throw Fault(where, "expected one of \"trigger\", \"bool\", \"int\", \"float\"");
    }
    return c;
}

// Looks only among the states already in m, and a name used twice gives the first of them.
int StateIndex(const StateMachine& m, const json& name, const std::string& where) {
    int i = m.Find(name.get<std::string>());
    if (i < 0) throw Fault(where, fmt::format("no state \"{}\"", name.get<std::string>()));
    return i;
}

}  // namespace

StateMachine ParseStateMachine(const json& doc) {
    StateMachine m;
    try {
        const json& states = Need(doc, "states", "$");
        if (!states.is_array() || states.empty())
            throw Fault("$.states", "expected a list of states");
        for (size_t i = 0; i < states.size(); ++i) {
            std::string at = fmt::format("$.states[{}]", i);
            AnimState s;
            s.name = Need(states[i], "name", at).get<std::string>();
            if (states[i].contains("speed")) s.speed = Number(states[i]["speed"], at + ".speed");
            if (states[i].contains("clip")) s.clip = ParseClip(states[i]["clip"], at + ".clip");
            if (states[i].contains("motion")) {
                const json& mo = states[i]["motion"];
                s.motion.file = Need(mo, "file", at + ".motion").get<std::string>();
                s.motion.clip = Need(mo, "clip", at + ".motion").get<std::string>();
                // A motion sets the loop flag of the state's clip, replacing one read from "clip"
                // even when the motion has no "loop" of its own. The clip's length follows in
                // BindMotion.
                s.clip.loop = mo.value("loop", false);
            }
            // Must stay ahead of the push_back, which moves the curves out of s.
            m.maxCurves = std::max(m.maxCurves, s.clip.curves.size());
            m.states.push_back(std::move(s));
        }
        if (doc.contains("defaultState"))
            m.defaultState = StateIndex(m, doc["defaultState"], "$.defaultState");
        if (doc.contains("transitions")) {
            const json& ts = doc["transitions"];
            for (size_t i = 0; i < ts.size(); ++i) {
                std::string at = fmt::format("$.transitions[{}]", i);
                Transition t;
                std::string from = Need(ts[i], "from", at).get<std::string>();
                // "Any" is reserved as a source and becomes -1, so a state with that name cannot
                // be picked here as one.
                t.from = from == "Any" ? -1 : StateIndex(m, ts[i]["from"], at + ".from");
                t.to = StateIndex(m, Need(ts[i], "to", at), at + ".to");
                if (ts[i].contains("exitTime")) {
                    t.hasExitTime = true;
                    t.exitTime = Number(ts[i]["exitTime"], at + ".exitTime");
                }
                t.canTransitionToSelf = ts[i].value("canTransitionToSelf", false);
                // A negative duration counts as 0, which means no cross-fade time.
                if (ts[i].contains("duration"))
                    t.duration = std::max(0.0f, Number(ts[i]["duration"], at + ".duration"));
                if (ts[i].contains("conditions")) {
                    const json& cs = ts[i]["conditions"];
                    for (size_t k = 0; k < cs.size(); ++k)
                        t.conditions.push_back(
                            ParseCondition(cs[k], fmt::format("{}.conditions[{}]", at, k)));
                }
                m.transitions.push_back(std::move(t));
            }
        }
    } catch (const json::exception& e) {
        // A value of the wrong kind somewhere (a name that is not a string, ...).
        throw std::runtime_error(e.what());
    }
    return m;
}

// Joint indices are shared by all motions of the machine: if one clip keys hip and knee, and the
// next knee and foot, joints becomes hip, knee, foot and the second clip maps to 1 and 2. Several
// channels of one joint get the same index. The motion keeps a plain pointer to clip, so owner
// must keep that clip alive. The state index is not checked.
void BindMotion(StateMachine& m, size_t state, std::shared_ptr<const void> owner,
                const SkeletalClip& clip) {
    Motion& mo = m.states[state].motion;
    mo.owner = std::move(owner);
    mo.data = &clip;
    mo.channelJoint.clear();
    for (const JointChannel& ch : clip.channels) {
        auto it = std::find(m.joints.begin(), m.joints.end(), ch.joint);
        // insert may move the storage, so the iterator it returns replaces the old one before the
        // index is taken from it.
        if (it == m.joints.end()) it = m.joints.insert(m.joints.end(), ch.joint);
        mo.channelJoint.push_back(static_cast<int>(it - m.joints.begin()));
    }
    // The state now runs for the skeleton clip's length, whatever "clip" gave.
    m.states[state].clip.length = clip.length;
}

}  // namespace engine
