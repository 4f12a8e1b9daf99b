#pragma once
// A particle emitter, simulated on the CPU (headless too) and drawn by the
// renderer as billboards. Every emitter draws from its own generator, seeded
// from the run's seed and its node's path, so effects are the same in equal
// runs and never shift the game's own random draws.
//
// Playing: emits over time and in bursts while `isEmitting`; `isPlaying`
// stays true after a stop until its last particle has died. Live particles
// keep moving after a stop. A system that does not loop stops emitting after
// `duration`. Particles are in world space (worldSpace) or in the node's
// space (the renderer then places them with the node).
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec4 color{1};
    float size = 0.1f;
    float remainingLifetime = 0;
    float startLifetime = 1;
};

struct Burst {
    float time = 0;
    int count = 10;
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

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
          spread(o.spread) {}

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
    } main;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    float shapeRadius = 0.1f;  // emission from a sphere of this radius
    float spread = 0.5f;       // 0 along the node's up axis, 1 in every direction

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
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Simulate(float dt);
    void EmitOne();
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
