/*
 * Tests mesh bounds against the sight lines from the eye to the focus and eases an alpha per mesh
 * towards the result. BeginFrame sets the eye, focus and step that the Fade calls then use, and
 * EndFrame drops the entries Fade left unmarked. Only fading meshes hold an entry; one without
 * counts as whole.
 */
#include "engine/render/occlusion_fade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/segment_distance.h"

namespace engine::render {

WorldBox WorldBox::From(const glm::mat4& model, glm::vec3 min, glm::vec3 max) {
    WorldBox box;
    box.centre = glm::vec3(model * glm::vec4((min + max) * 0.5f, 1));
    glm::vec3 half = (max - min) * 0.5f;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 column(model[i]);
        float length = glm::length(column);
        // A column scaled to almost nothing keeps its default axis, which avoids a division by
        // zero.
        if (length > 1e-6f) box.axis[i] = column / length;
        box.half[i] = half[i] * length;
    }
    return box;
}

float WorldBox::DistanceTo(glm::vec3 point) const {
    glm::vec3 d = point - centre, outside;
    for (int i = 0; i < 3; ++i)
        outside[i] = std::max(std::abs(glm::dot(d, axis[i])) - half[i], 0.f);
    return glm::length(outside);
}

float WorldBox::NearestAlong(glm::vec3 origin, glm::vec3 direction) const {
    float nearest = glm::dot(centre - origin, direction);
    // Each axis brings the nearest corner closer by its half size times its share of the
    // direction: a centre 10 ahead with half size 2 along it gives 8.
    for (int i = 0; i < 3; ++i) nearest -= std::abs(glm::dot(axis[i], direction)) * half[i];
    return nearest;
}

bool WorldBox::MeetsSegment(glm::vec3 a, glm::vec3 b, float margin) const {
    // Slabs along the box's axes, each widened by the margin.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        float from = glm::dot(a - centre, axis[i]), along = glm::dot(b - a, axis[i]);
        float extent = half[i] + margin;
        // A segment parallel to the slab never crosses its faces: it misses if it starts outside,
        // and otherwise this axis sets no limit.
        if (std::abs(along) < 1e-6f) {
            if (std::abs(from) > extent) return false;
            continue;
        }
        // With from -5, along 10 and extent 1, the segment is inside this slab from 0.4 to 0.6. A
        // negative along yields the two reversed, hence the swap.
        float t0 = (-extent - from) / along, t1 = (extent - from) / along;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

void OcclusionFade::BeginFrame(glm::vec3 eye, const glm::vec3* focus, float frameSeconds) {
    eye_ = eye;
    hasFocus_ = focus != nullptr;
    if (focus) {
        focus_[0] = *focus;
        focus_[1] = *focus + glm::vec3(0, focusHeight, 0);
    }
    step_ = std::max(frameSeconds, 0.f) * fadeRate;
    if (fading_.capacity() == 0) fading_.reserve(64);
}

OcclusionFade::Fading* OcclusionFade::Find(const void* key) {
    for (Fading& f : fading_)
        if (f.key == key) return &f;
    return nullptr;
}

bool OcclusionFade::Blocks(const WorldBox& box, glm::vec3 sphereCentre, float sphereRadius) const {
    if (!hasFocus_) return false;
    // The sphere test is the cheaper one and goes first; the box must be met too, since a long
    // mesh's sphere reaches far beyond its sides.
    for (glm::vec3 target : focus_)
        if (SegmentDistance(sphereCentre, eye_, target) < sphereRadius + sightRadius &&
            box.MeetsSegment(eye_, target, sightRadius))
            return true;
    return false;
}

bool OcclusionFade::InFront(glm::vec3 centre) const {
    return hasFocus_ && glm::distance(eye_, centre) + crowdMargin < glm::distance(eye_, focus_[0]);
}

OcclusionFade::MeshFade OcclusionFade::Fade(const void* key, const WorldBox& box,
                                            glm::vec3 sphereCentre, float sphereRadius,
                                            bool figure) {
    MeshFade fade;
    fade.nearCamera = glm::distance(eye_, sphereCentre) - sphereRadius < nearFadeEnd &&
                      box.DistanceTo(eye_) < nearFadeEnd;
    float target = 1;
    if (Blocks(box, sphereCentre, sphereRadius))
        target = blockingAlpha;
    else if (figure && InFront(sphereCentre))
        target = crowdAlpha;
    Fading* f = fading_.empty() ? nullptr : Find(key);
    if (!f) {
        if (target >= 1) return fade;
        fading_.push_back({key, 1, true});
        f = &fading_.back();
    }
    // At the default rate of 5, a frame of 0.02 s steps 0.1, so a blocking mesh goes from 1 to
    // 0.15 in nine frames, the last step clamped.
    f->alpha =
        f->alpha > target ? std::max(f->alpha - step_, target) : std::min(f->alpha + step_, target);
    // Back to whole: nothing more to remember.
    f->seen = target < 1 || f->alpha < 1;
    fade.alpha = f->alpha;
    return fade;
}

bool OcclusionFade::InFocus(const Node* node, const Node* focus) {
    if (!focus) return false;
    for (; node; node = node->parent())
        if (node == focus) return true;
    return false;
}

void OcclusionFade::EndFrame() {
    std::erase_if(fading_, [](const Fading& f) { return !f.seen; });
    // Clearing the marks makes each entry earn its place again through Fade next frame.
    for (Fading& f : fading_) f.seen = false;
}

}  // namespace engine::render
