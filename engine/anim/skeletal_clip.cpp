/*
 * Computes joint poses for skeletal animation. SampleInto evaluates one channel at a time and
 * overwrites just that channel's part of the pose, so the other parts keep what the caller put
 * there. Blend mixes two whole poses.
 */
#include "engine/anim/skeletal_clip.h"

#include <algorithm>

namespace engine {

JointPose Blend(const JointPose& a, const JointPose& b, float f) {
    JointPose out;
    out.translation = glm::mix(a.translation, b.translation, f);
    out.scale = glm::mix(a.scale, b.scale, f);
    glm::vec4 qa(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w);
    glm::vec4 qb(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
    // A quaternion and its negation are the same rotation; without the flip the mix would swing
    // the long way.
    if (glm::dot(qa, qb) < 0) qb = -qb;
    glm::vec4 q = glm::normalize(glm::mix(qa, qb, f));
    out.rotation = glm::quat(q.w, q.x, q.y, q.z);
    return out;
}

void JointChannel::SampleInto(float t, JointPose& pose) const {
    // Leaves the pose untouched, and keeps the value lookups below in range.
    if (times.empty() || values.size() < times.size()) return;
    glm::vec4 v;
    if (t <= times.front()) {
        v = values.front();
    } else if (t >= times.back()) {
        v = values.back();
    } else {
        // Finds the first key after t. With keys at 0, 1 and 3 and t = 1.5, i is 2 and f is 0.5 /
        // 2 = 0.25.
        auto next = std::upper_bound(times.begin(), times.end(), t);
        // Loaded keys are finite and in order; a time that is not (NaN) holds the first key.
        auto i = std::clamp<size_t>(static_cast<size_t>(next - times.begin()), 1, times.size() - 1);
        const glm::vec4& a = values[i - 1];
        const glm::vec4& b = values[i];
        float span = times[i] - times[i - 1];
        float f = step || span <= 0 ? 0.0f : (t - times[i - 1]) / span;
        if (path == Rotation) {
            glm::vec4 to = glm::dot(a, b) < 0 ? -b : b;
            v = glm::normalize(glm::mix(a, to, f));
        } else {
            v = glm::mix(a, b, f);
        }
    }
    switch (path) {
        case Translation:
            pose.translation = glm::vec3(v);
            break;
        case Rotation:
            pose.rotation = glm::quat(v.w, v.x, v.y, v.z);
            break;
        case Scale:
            pose.scale = glm::vec3(v);
            break;
    }
}

}  // namespace engine
