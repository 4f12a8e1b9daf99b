/*
 * Bursts coins from an emitter and flies them to an interface widget. OnEnable() picks the start
 * point and PlayControlledParticles() places the node there, then starts CoinFlight(), a sequence
 * that spans many frames: burst, wait, record where the coins are, then call PullStep() again and
 * again until the emitter stops playing. particles_ and startPositions_ are shared between the
 * sequence and PullStep() and matched by index, so the starts must be recorded before the first
 * pull.
 */
#include "game/hud/particle_control_script.h"

#include <algorithm>

#include "engine/app/engine.h"

namespace game {

namespace {
// Moves `from` towards `to` by at most `step`, never past it.
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float step) {
    const glm::vec2 d = to - from;
    const float len = glm::length(d);
    // A distance within one step returns `to` itself, so a coin lands exactly and the division
    // never meets a length of 0. From (0, 0) to (30, 40) with step 5, len is 50 and the result is
    // (3, 4).
    if (len <= step || len <= 0) return to;
    return from + d * (step / len);
}
}  // namespace

void ParticleControlScript::OnEnable() {
    const engine::Screen& screen = engine().screen;
    const glm::vec3 centre(static_cast<float>(screen.width / 2),
                           static_cast<float>(screen.height / 2), 0);
    PlayControlledParticles(centre, reachPos);
}

void ParticleControlScript::PlayControlledParticles(glm::vec3 pos,
                                                    engine::Ref<engine::Widget> targetUI) {
    // On an interface node the point is a screen position.
    if (auto* widget = node().GetComponent<engine::Widget>())
        widget->SetScreenPosition(glm::vec2(pos));
    else
        node().SetPosition(pos);
    auto* emitter = node().GetComponent<engine::ParticleSystem>();
    StartSequence(CoinFlight(engine::Ref<engine::ParticleSystem>(emitter), std::move(targetUI)));
}

engine::Sequence ParticleControlScript::CoinFlight(engine::Ref<engine::ParticleSystem> emitter,
                                                   engine::Ref<engine::Widget> target) {
    if (!emitter) co_return;
    if (emitter->bursts.empty()) emitter->bursts.resize(1);
    emitter->bursts[0] = {0, coinsCount};
    emitter->Play();
    co_await engine::WaitSeconds{kSpreadTime};
    if (!emitter || !target) co_return;

    particles_.resize(static_cast<size_t>(std::max(emitter->main.maxParticles, 1)));
    const int live = emitter->GetParticles(particles_);
    // Coins that died early have no start; the pull moves only the coins it has.
    const int recorded = std::clamp(coinsCount, 0, live);
    startPositions_.clear();
    for (int i = 0; i < recorded; ++i)
        startPositions_.push_back(particles_[static_cast<size_t>(i)].position);

    while (emitter && target) {
        if (!emitter->isPlaying()) {
            timer = 0;
            engine().log.Debug("Finished");
            co_await engine::WaitFrame{};
            co_return;
        }
        const float dt = engine().clock.deltaTime();
        PullStep(*emitter, *target, dt);
        timer += dt * kTimerRate;
        // The timer gains half of dt, so the limit of 0.5 is passed after about one second of
        // pull. The loop then goes on until isPlaying() turns false.
        if (timer > kPullLength) {
            emitter->Stop();  // the coins still flying stay
            co_await engine::WaitFrame{};
            co_await engine::WaitSeconds{engine().clock.deltaTime() * 0.5f};
        } else {
            co_await engine::WaitSeconds{dt * 0.5f};  // resumes in the next frame
        }
    }
}

void ParticleControlScript::PullStep(engine::ParticleSystem& emitter, const engine::Widget& target,
                                     float dt) {
    const int live = emitter.GetParticles(particles_);
    const glm::vec2 goal = target.ScreenPosition();
    // The smaller count keeps both lists in range: with 35 starts and 30 live coins, 30 are moved.
    const int pulled = std::min(live, static_cast<int>(startPositions_.size()));
    for (int i = 0; i < pulled; ++i) {
        engine::Particle& p = particles_[static_cast<size_t>(i)];
        const glm::vec2 at(p.position);
        // Tested before the move, so a coin that lands in this step turns transparent in the next.
        if (glm::length(goal - at) < kArrived) p.color = glm::vec4(0);
        engine().log.Debug("playing");
        // A coin that started 600 pixels away with pTime 1 moves 12 pixels in a step of 0.02
        // seconds; one that started farther away moves faster, so that they arrive together.
        const float step =
            glm::length(goal - glm::vec2(startPositions_[static_cast<size_t>(i)])) / pTime * dt;
        p.position = glm::vec3(MoveTowards(at, goal, step), 0);
    }
    emitter.SetParticles(
        std::span<const engine::Particle>(particles_.data(), static_cast<size_t>(live)));
}

}  // namespace game
