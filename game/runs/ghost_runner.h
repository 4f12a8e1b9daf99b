#pragma once
// The ghost of a run: a see-through copy of the run's character that runs
// the race as the run did, beside the player. It is a model and nothing
// else: no body, no colliders, no place in the standings, and the camera
// fades it like any other mesh that comes between it and the runner. Its
// run is the one --ghost names, else the level's best run while the "Ghost"
// setting is on; its clock runs while the race does (not while paused), so
// it starts with the player and keeps its own pace. A run that is not of this
// level, or does not replay to its finish, shows no ghost and says why in
// the log.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/runs/ghost_track.h"

namespace engine {
class Animator;
}

namespace game {

class GhostRunner : public engine::Component {
  public:
    // The engine setting --ghost FILE sets: this run races in every race of its level.
    static constexpr const char* kGhostFileSetting = "runs.ghost";

    glm::vec4 tint{0.6f, 0.88f, 1.0f, 0.4f};  // colour and see-through of the copy

    void Start() override;
    void Update() override;

    // The "Ghost" setting switched on or off during the race.
    void SetShown(bool shown);

    const GhostTrack& track() const { return track_; }
    engine::Node* model() const { return model_.get(); }
    double ghostTime() const { return time_; }

  private:
    void Load();
    void Pose();

    GhostTrack track_;
    engine::Ref<engine::Node> model_;
    engine::Ref<engine::Animator> animator_;
    std::array<uint16_t, 4> fired_{};
    double time_ = 0;
    bool tried_ = false;
    bool started_ = false;
};

}  // namespace game
