#pragma once
// Particles as camera-facing billboards (one instanced draw for all of them)
// and trails as ribbons that face the camera and fade with age. Particles
// thin out around the camera's focus (particle_clearance).
#include <string>
#include <vector>

#include "engine/render/coloured_program.h"
#include "engine/render/frame_view.h"
#include "engine/render/gl.h"
#include "engine/render/particle_clearance.h"

namespace engine {
class Engine;
}

namespace engine::render {

class EffectsPass {
  public:
    explicit EffectsPass(const ColouredProgram& trails) : trailProgram_(trails) {}
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;
    bool Init(std::string& error);
    void Collect(Engine& engine, const FrameView& view);
    void Draw(const FrameView& view);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int drawCalls() const { return drawCalls_; }

  private:
    struct Billboard {
        glm::vec4 centre;  // xyz, size
        glm::vec4 color;
    };
    using RibbonVertex = ColouredVertex;
    struct Strip {
        GLint first;
        GLsizei count;
    };
    void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes);

    const ColouredProgram& trailProgram_;
    GLuint particleProgram_ = 0;
    GLuint quad_ = 0, particleBuffer_ = 0, particleVao_ = 0, trailBuffer_ = 0, trailVao_ = 0;
    size_t particleCapacity_ = 0, trailCapacity_ = 0;
    GLint particleViewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1;
    ParticleClearance clearance_;
    std::vector<Billboard> particles_;
    std::vector<RibbonVertex> ribbons_;
    std::vector<Strip> strips_;
    int drawCalls_ = 0;
};

}  // namespace engine::render
