/*
 * Gathers a scene's live particles and trails into CPU lists and draws them blended over what is
 * already there. Collect rebuilds the lists from a walk over the components, and Draw uploads and
 * draws what Collect left, so they run in that order with the same FrameView. Trails share one
 * vertex list cut into strips, while particles are instances of a single quad. Init must have
 * succeeded before Draw.
 */
#include "engine/render/effects_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/stream_upload.h"

namespace engine::render {

EffectsPass::~EffectsPass() {
    // GL ignores zero names, so this also works when Init stopped early. The trail program is only
    // borrowed and stays with its owner.
    GLuint buffers[] = {quad_, particleBuffer_, trailBuffer_};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {particleVao_, trailVao_};
    glDeleteVertexArrays(2, arrays);
    if (particleProgram_) glDeleteProgram(particleProgram_);
}

bool EffectsPass::Init(std::string& error) {
    particleProgram_ = BuildProgram(shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (!particleProgram_) return false;
    particleViewProjection_ = glGetUniformLocation(particleProgram_, "uViewProjection");
    cameraRight_ = glGetUniformLocation(particleProgram_, "uCameraRight");
    cameraUp_ = glGetUniformLocation(particleProgram_, "uCameraUp");

    // In strip order: the two triangles share the edge between the second and third corners.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &quad_);
    glGenBuffers(1, &particleBuffer_);
    glGenBuffers(1, &trailBuffer_);
    glGenVertexArrays(1, &particleVao_);
    glGenVertexArrays(1, &trailVao_);

    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Each pointer call records the buffer bound at that moment: slot 0 keeps the quad, slots 1
    // and 2 read this one.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), nullptr);
    // With divisor 1 the slot moves on once per instance, so all four corners of a quad see the
    // same particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);

    glBindVertexArray(trailVao_);
    ColouredProgram::PointVertices(trailBuffer_);
    glBindVertexArray(0);
    particles_.reserve(4096);
    ribbons_.reserve(4096);
    strips_.reserve(64);
    return true;
}

void EffectsPass::Collect(Engine& engine, const FrameView& view) {
    particles_.clear();
    ribbons_.clear();
    strips_.clear();
    const bool clearFocus = view.focus != nullptr;
    if (clearFocus) clearance_.Begin(view.cameraPosition, view.focusPoint);
    ForEachLiveComponent(engine, [&](Component& c) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
            if (ps->drawnByInterface()) return;
            // Local-space particles move with their emitter.
            glm::mat4 toWorld = ps->main.worldSpace ? glm::mat4(1) : ps->node().localToWorld();
            for (const Particle& p : ps->particles()) {
                if (p.remainingLifetime <= 0) continue;
                glm::vec3 pos = ps->main.worldSpace ? p.position
                                                    : glm::vec3(toWorld * glm::vec4(p.position, 1));
                if (!clearFocus) {
                    particles_.push_back({glm::vec4(pos, p.size), p.color});
                    continue;
                }
                const ParticleClearance::Thinning keep = clearance_.At(pos);
                particles_.push_back({glm::vec4(pos, p.size * keep.size),
                                      glm::vec4(glm::vec3(p.color), p.color.a * keep.alpha)});
            }
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(&c)) {
            const auto& pts = trail->points();
            // A ribbon needs two points for a direction, and the division by time below needs it
            // above zero.
            if (pts.size() < 2 || trail->time <= 0) return;
            auto first = static_cast<GLint>(ribbons_.size());
            for (size_t i = 0; i < pts.size(); ++i) {
                // The direction at a point runs from its previous to its next neighbour; an end
                // point stands in for the one it lacks.
                glm::vec3 a = pts[i > 0 ? i - 1 : i].position;
                glm::vec3 b = pts[i + 1 < pts.size() ? i + 1 : i].position;
                glm::vec3 along = b - a;
                glm::vec3 side = glm::cross(along, pts[i].position - view.cameraPosition);
                float len = glm::length(side);
                // The cross product vanishes when the trail runs straight along the line of sight
                // or its points coincide; the camera's right then avoids dividing by zero.
                side = len > 1e-6f ? side / len : view.cameraRight;
                // With time 2, an age of 0.5 gives t = 0.25: widths from 0.4 to 0 give 0.3 there,
                // and alpha falls to 0.75 of the trail's.
                float t = glm::clamp(pts[i].age / trail->time, 0.0f, 1.0f);
                float width = glm::mix(trail->startWidth, trail->endWidth, t);
                glm::vec4 color = trail->color;
                color.a *= 1 - t;
                ribbons_.push_back({pts[i].position + side * (0.5f * width), color});
                ribbons_.push_back({pts[i].position - side * (0.5f * width), color});
            }
            // Each point gave two vertices, so a trail of 5 points makes a strip of 10.
            strips_.push_back({first, static_cast<GLsizei>(ribbons_.size()) - first});
        }
    });
}

void EffectsPass::Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    StreamUpload(buffer, capacity, 4096, data, bytes);
}

void EffectsPass::Draw(const FrameView& view) {
    drawCalls_ = 0;
    if (particles_.empty() && strips_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended pieces must not write depth, or a nearer one drawn first could cut out those behind
    // it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!strips_.empty()) {
        Upload(trailBuffer_, trailCapacity_, ribbons_.data(),
               ribbons_.size() * sizeof(RibbonVertex));
        trailProgram_.Use(view.viewProjection);
        glBindVertexArray(trailVao_);
        for (const Strip& s : strips_) {
            glDrawArrays(GL_TRIANGLE_STRIP, s.first, s.count);
            ++drawCalls_;
        }
    }
    if (!particles_.empty()) {
        Upload(particleBuffer_, particleCapacity_, particles_.data(),
               particles_.size() * sizeof(Billboard));
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE,
                           glm::value_ptr(view.viewProjection));
        glUniform3fv(cameraRight_, 1, glm::value_ptr(view.cameraRight));
        glUniform3fv(cameraUp_, 1, glm::value_ptr(view.cameraUp));
        glBindVertexArray(particleVao_);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // These are fixed values, not the state found on entry: depth writes and culling on, blending
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::render
