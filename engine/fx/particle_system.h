#pragma once
// A particle emitter, simulated on the CPU (headless too) and drawn by the
// renderer as billboards. Every emitter draws from its own generator, seeded
// from the run's seed and its node's path, so effects are the same in equal
// runs and never shift the game's own random draws.
//
// Playing: emits over time and in bursts while `isEmitting`. A stop ends the
// play at once (`isPlaying` false) while live particles keep moving until they
// die; a system that does not loop stops emitting after `duration` and plays
// on until its last particle has died. Particles are in world space
// (worldSpace) or in the node's space (the renderer then places them with the
// node).
//
// An emitter on an interface node (one with a Widget) works in screen pixels:
// it emits at the widget's pivot in the x-y plane, z 0, and the interface
// draws it (its renderer's material then has an interface shader, "UI/...").
//
// Scaling: Hierarchy scales the shape, start speed and start size by the
// node's whole scale (on an interface node that includes the canvas's scale
// factor, so values are in reference pixels); Local by the node's own scale;
// Shape scales only the shape. Scales are taken as uniform (their x).
#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/fx/mesh_renderer.h"

namespace engine {

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec4 color{1};
    float size = 0.1f;
    float rotation = 0;         // degrees, counter-clockwise as seen
    float angularVelocity = 0;  // degrees per second
    float remainingLifetime = 0;
    float startLifetime = 1;
};

struct Burst {
    float time = 0;
    int count = 10;
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

enum class ScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };

// A texture of tilesX x tilesY frames (row by row from the top left), played
// `cycles` times over each particle's life.
struct TextureSheetAnimation {
    bool enabled = false;
    int tilesX = 1;
    int tilesY = 1;
    float cycles = 1;
    int frameCount() const { return std::max(tilesX, 1) * std::max(tilesY, 1); }
    // The frame a particle shows at `age01` (0 born, 1 dying) of its life.
    int FrameAt(float age01) const;
};

class ParticleSystem : public Component {
  public:
    // The most particles a scene may ask one emitter to keep.
    static constexpr int kMostParticles = 100000;

    ParticleSystem() = default;
    // A copy has the settings, not the live particles or the play state.
    ParticleSystem(const ParticleSystem& o)
        : Component(o),
          main(o.main),
          rateOverTime(o.rateOverTime),
          bursts(o.bursts),
          shapeRadius(o.shapeRadius),
          spread(o.spread),
          drag(o.drag),
          speedVariation(o.speedVariation),
          startRotation(o.startRotation),
          rotationSpeed(o.rotationSpeed),
          textureSheetAnimation(o.textureSheetAnimation),
          renderer(o.renderer) {}

    // Main settings (scene-set).
    struct Main {
        float duration = 1;
        bool loop = true;
        float startLifetime = 1;
        float startSpeed = 2;
        float startSize = 0.2f;
        glm::vec4 startColor{1};
        float gravityModifier = 0;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool worldSpace = true;
        bool playOnAwake = true;
        ScalingMode scalingMode = ScalingMode::Local;
    } main;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    float shapeRadius = 0.1f;    // emission from a sphere of this radius
    float spread = 0.5f;         // 0 along the node's up axis, 1 in every direction
    float drag = 0;              // share of its speed a particle loses per second
    float speedVariation = 0;    // 0 to 1: a particle starts at up to this share below startSpeed
    glm::vec2 startRotation{0};  // degrees, drawn between the two
    glm::vec2 rotationSpeed{0};  // degrees per second, drawn between the two
    TextureSheetAnimation textureSheetAnimation;
    // How it is drawn: the material's texture and shader.
    struct Renderer {
        Material material;
    } renderer;
    // The interface draws it, not the 3D view.
    bool drawnByInterface() const { return renderer.material.IsInterfaceShader(); }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // Copies up to out.size() live particles, in the emitter's order; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles (at most maxParticles of them).
    void SetParticles(std::span<const Particle> in);

    void Start() override;
    void OnEnable() override;  // plays when playOnAwake
    void Update() override;

  private:
    // Where and how big emission happens, taken once per emitting frame.
    struct EmitFrame {
        glm::vec3 origin{0};
        glm::vec3 up{0, 1, 0};
        float shapeScale = 1;
        float particleScale = 1;
        bool flat = false;  // in the interface's x-y plane
    };
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Simulate(float dt);
    EmitFrame CurrentEmitFrame() const;
    void EmitCount(int count, const EmitFrame& frame);
    void EmitOne(const EmitFrame& frame);
    void Reserve();
    float Random01();
    glm::vec3 RandomUnit();
    uint64_t rng_ = 0;
    bool seeded_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
