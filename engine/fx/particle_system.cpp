/*
 * Runs an emitter's play state, motion, emission and random draws. Update passes the scaled frame
 * time to Simulate, which trims and moves the live particles, removes the dead and only then
 * emits, so a new particle first moves in the next step. Bursts, the steady rate and Emit all go
 * through EmitCount, which stops at maxParticles, and EmitOne, which fills in one particle from an
 * EmitFrame. Simulate moves particles whatever the play flags say, which lets them outlive a stop.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/engine.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {
constexpr glm::vec3 kGravity{0, -9.81f, 0};

uint64_t Fnv1a64(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // hash, and so the seed, would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Emitters on the child nodes, at any depth, active or not.
    struct Walk {
        static void Down(Node& n, F& fn) {
            for (auto& c : n.children()) {
                for (auto& comp : c->components())
                    if (auto* ps = dynamic_cast<ParticleSystem*>(comp.get())) fn(*ps);
                Down(*c, fn);
            }
        }
    };
    Walk::Down(node(), f);
}

// An emitter that has stopped emitting but still has live particles starts again from time 0, and
// the old particles stay.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.emitting_) return;  // already playing: goes on as it was
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.time_ = 0;
        ps.emitDebt_ = 0;
        ps.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        if (!ps.emitting_) ps.playing_ = false;
    });
}

void ParticleSystem::Emit(int count) {
    EmitCount(count, CurrentEmitFrame());
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    Reserve();
    size_t n = std::min(in.size(), static_cast<size_t>(std::max(main.maxParticles, 0)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Start() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(engine().clock.deltaTime() * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    Reserve();
    // A lowered maximum takes effect at once: the oldest particles go first.
    if (particleCount() > main.maxParticles) {
        size_t drop = particles_.size() - static_cast<size_t>(std::max(main.maxParticles, 0));
        particles_.erase(particles_.begin(),
                         particles_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    if (dt <= 0) return;

    glm::vec3 g = kGravity * main.gravityModifier * dt;
    // Held at 0 so that strong drag stops a particle instead of reversing it: drag 5 with dt 0.25
    // would give -0.25.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        p.velocity = (p.velocity + g) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.remainingLifetime -= dt;
    }
    // Order is kept: callers address particles by their index.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());

    if (emitting_) {
        // Taken once, and only in a frame that emits.
        std::optional<EmitFrame> frame;
        auto emit = [&](int count) {
            if (count <= 0) return;
            if (!frame) frame = CurrentEmitFrame();
            EmitCount(count, *frame);
        };
        float from = time_;
        float to = time_ + dt;
        // Bursts whose time falls in [from, to), cycle by cycle when looping.
        while (true) {
            // With duration 1, time_ 0.9 and dt 0.3, the first pass covers [0.9, 1.0) and the
            // second [0, 0.2), so a looping burst at time 0 fires again. A burst timed at or after
            // duration does not fire.
            float end = std::min(to, main.duration);
            for (const Burst& b : bursts)
                if (b.time >= from && b.time < end) emit(b.count);
            // A duration of 0 or less has to leave here, since subtracting it would never bring
            // `to` down.
            if (to < main.duration || main.duration <= 0) break;
            if (!main.loop) {
                emitting_ = false;
                break;
            }
            from = 0;
            to -= main.duration;
        }
        time_ = emitting_ ? to : main.duration;
        // The fraction is carried over so that low rates still emit: 10 per second at dt 0.016
        // adds 0.16 a step and gives the first particle in the seventh step, leaving 0.12.
        emitDebt_ += rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        if (emitting_) emit(n);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

ParticleSystem::EmitFrame ParticleSystem::CurrentEmitFrame() const {
    EmitFrame f;
    const Widget* widget = node().GetComponent<Widget>();
    f.flat = widget != nullptr;
    float whole = 1;
    if (widget) {
        f.origin = main.worldSpace ? glm::vec3(widget->ScreenPosition(), 0) : glm::vec3(0);
        whole = widget->lossyScale().x;
    } else {
        f.origin = main.worldSpace ? node().position() : glm::vec3(0);
        whole = node().lossyScale().x;
    }
    if (main.worldSpace) f.up = node().up();
    switch (main.scalingMode) {
        case ScalingMode::Hierarchy:
            f.shapeScale = f.particleScale = whole;
            break;
        case ScalingMode::Shape:
            f.shapeScale = whole;
            break;
        default:
            f.shapeScale = f.particleScale = node().localScale().x;
            break;
    }
    return f;
}

void ParticleSystem::EmitCount(int count, const EmitFrame& frame) {
    Reserve();
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne(frame);
}

// Each particle takes eight random draws even when spread or a variation is 0, so changing those
// settings does not shift the draws of later particles.
void ParticleSystem::EmitOne(const EmitFrame& f) {
    // The cube root fills the sphere evenly: half the radius holds an eighth of the volume, and a
    // draw of 0.125 gives 0.5.
    glm::vec3 offset = RandomUnit() * (shapeRadius * f.shapeScale * std::cbrt(Random01()));
    glm::vec3 dir = glm::mix(f.up, RandomUnit(), spread);
    if (f.flat) offset.z = dir.z = 0;
    // The mix can come out near zero, as with spread 0.5 and a random direction opposite to up; up
    // is then used instead of dividing by that length.
    float len = glm::length(dir);
    dir = len > 1e-5f ? dir / len : f.up;
    Particle p;
    p.position = f.origin + offset;
    const float slower = 1 - std::clamp(speedVariation, 0.0f, 1.0f) * Random01();
    p.velocity = dir * (main.startSpeed * slower * f.particleScale);
    p.color = main.startColor;
    p.size = main.startSize * f.particleScale;
    p.rotation = glm::mix(startRotation.x, startRotation.y, Random01());
    p.angularVelocity = glm::mix(rotationSpeed.x, rotationSpeed.y, Random01());
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    particles_.push_back(p);
}

int TextureSheetAnimation::FrameAt(float age01) const {
    const int frames = frameCount();
    if (age01 >= 1) return frames - 1;  // the end of a life shows the last frame
    float t = std::max(age01, 0.0f) * std::max(cycles, 0.0f);
    t -= std::floor(t);
    // With 4 frames and 2 cycles, age 0.7 gives 1.4, then 0.4 of a cycle, then 1.6: frame 1. The
    // limit catches a product that rounds up to the frame count.
    return std::min(static_cast<int>(t * static_cast<float>(frames)), frames - 1);
}

void ParticleSystem::Reserve() {
    if (main.maxParticles > 0 && particles_.capacity() < static_cast<size_t>(main.maxParticles))
        particles_.reserve(static_cast<size_t>(main.maxParticles));
}

// splitmix64: small, fast and good enough for looks.
float ParticleSystem::Random01() {
    // Seeding waits for the first draw; a later change of the node's path does not reseed.
    if (!seeded_) {
        seeded_ = true;
        rng_ = engine().seed ^ Fnv1a64(node().Path());
    }
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

glm::vec3 ParticleSystem::RandomUnit() {
    // An evenly drawn z covers the sphere without crowding at the poles, which evenly drawn
    // latitudes would cause.
    float z = Random01() * 2 - 1;
    float a = Random01() * 6.2831853f;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace engine
