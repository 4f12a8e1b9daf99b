#pragma once
// A clip of a skeleton, as a modelling tool exports it: per joint (found by
// name), keyed translations, rotations and scales. Sampling writes a joint's
// local transform; channels that a clip does not key keep the rest pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

struct JointPose {
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

// Blends b into a by f (0: a, 1: b); rotations take the short way round.
JointPose Blend(const JointPose& a, const JointPose& b, float f);

struct JointChannel {
    enum Path { Translation, Rotation, Scale } path = Rotation;
    std::string joint;
    bool step = false;  // held between keys instead of interpolated
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz, or a quaternion's xyzw
    void SampleInto(float t, JointPose& pose) const;
};

struct SkeletalClip {
    std::string name;
    float length = 0;  // the last key's time
    std::vector<JointChannel> channels;
};

}  // namespace engine
