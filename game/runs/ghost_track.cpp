/*
 * Records a ghost's track by replaying its run in a second engine, and looks poses up by race
 * time. During the replay a callback stores the player's model pose and the step's time side by
 * side; the times are shifted to count from the race's start once the replay is over. At then
 * blends between neighbouring poses, so the ghost moves smoothly at any frame rate.
 */
#include "game/runs/ghost_track.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "game/common/anim_params.h"
#include "game/game_types.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/runs/instances_set_aside.h"
#include "game/runs/run_file.h"
#include "game/runs/run_replay.h"

namespace game {

// The order fixes the bits of GhostPose::flags: grounded is bit 0 and can-run bit 4, so both
// together are 17. The uint8_t has room for eight entries.
const std::array<std::string_view, 5> kGhostFlags = {
    anim::kGrounded, anim::kLeftWall, anim::kRightWall, anim::kFrontWall, anim::kCanRun};
// The order is that of the counters in GhostPose::fired and GhostRunner::fired_, whose size of 4
// has to follow this array's.
const std::array<std::string_view, 4> kGhostTriggers = {anim::kJump, anim::kSlide,
                                                        anim::kJumpOverObstacles, anim::kVault};

GhostPose GhostTrack::At(double raceTime) const {
    if (poses.empty()) return {};
    // Finds the first pose strictly later than raceTime. The one before it is then at or before
    // raceTime, so the division below never has a zero divisor.
    auto later = std::upper_bound(poses.begin(), poses.end(), raceTime,
                                  [](double t, const GhostPose& p) { return t < p.time; });
    if (later == poses.begin()) return poses.front();
    if (later == poses.end()) return poses.back();
    const GhostPose& a = *(later - 1);
    const GhostPose& b = *later;
    // With poses at 1.00 and 1.02 and a raceTime of 1.005, k is 0.25: a quarter of the way from a
    // to b.
    const float k = static_cast<float>((raceTime - a.time) / (b.time - a.time));
    GhostPose p = a;
    p.time = raceTime;
    p.position = glm::mix(a.position, b.position, k);
    p.rotation = glm::slerp(a.rotation, b.rotation, k);
    return p;
}

GhostTrack TrackOfRun(const engine::Engine& game, const RunFile& run, std::string& error) {
    const InstancesSetAside aside;  // made first: the replay's engine goes before it
    engine::Engine replay;
    replay.log.echo = false;
    // Not the game's settings: they may name a ghost, and a ghost's replay races none.
    replay.assetRoot = game.assetRoot;
    replay.buildList = game.buildList;
    replay.sceneSource = game.sceneSource;
    RegisterGameTypes(replay.registry);

    GhostTrack track;
    track.character = run.character;
    std::vector<double> stepTimes;
    const ReplayOutcome outcome = ReplayRun(replay, run, [&] {
        const PlayerScript* player =
            GameManager::Instance ? GameManager::Instance->player.get() : nullptr;
        const engine::Node* model = player ? player->playerBody.get() : nullptr;
        // Steps before the player has a model leave no pose; the return also skips stepTimes,
        // which keeps both lists the same length.
        if (!model) return;
        GhostPose p;
        p.position = model->position();
        p.rotation = model->rotation();
        if (const engine::Animator* a = player->playerAnimator.get()) {
            p.animationSpeed = a->speed;
            for (size_t i = 0; i < kGhostFlags.size(); ++i)
                if (a->GetBool(kGhostFlags[i])) p.flags |= static_cast<uint8_t>(1u << i);
            for (size_t i = 0; i < kGhostTriggers.size(); ++i)
                p.fired[i] = static_cast<uint16_t>(a->TriggerCount(kGhostTriggers[i]));
        }
        track.poses.push_back(p);
        // The ghost's clock leaves out the pauses, as the race's does.
        stepTimes.push_back(replay.clock.fixedTime -
                            GameManager::Instance->PausedSecondsAt(replay.clock.fixedTime));
    });
    if (!outcome.ok()) {
        error = outcome.error;
        return {};
    }
    // Instance is still the replay's manager here, because aside puts the game's own back only
    // when this function returns.
    const double start = GameManager::Instance ? GameManager::Instance->raceStartTime : -1;
    if (start < 0) {
        error = "the run never starts";
        return {};
    }
    // With a start at 4.0, a step at 4.5 becomes 0.5 and one at 3.0 becomes -1.0.
    for (size_t i = 0; i < track.poses.size(); ++i) track.poses[i].time = stepTimes[i] - start;
    return track;
}

}  // namespace game
