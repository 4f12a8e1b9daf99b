#pragma once
// The race scene's race manager: dresses the runners with their models at
// scene start, then owns the race's transitions (start, pause, resume, end).
// Its three flags are the race state that runners, obstacles and the HUD read.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CameraControls;
class Enemy;
class PlayerScript;

class GameManager : public engine::Component {
  public:
    static engine::Ref<GameManager> Instance;

    static constexpr float kModelScale = 0.4f;
    static constexpr float kEndWait = 0.1f;
    static constexpr float kCameraSmoothingDecay = 0.01f;  // per frame after the end
    static constexpr float kSpeedEffectDecay = 0.005f;     // per frame after the end

    engine::Ref<PlayerScript> player;
    engine::Ref<CameraControls> mainCamera;
    engine::Ref<engine::Node> allPlayersTransform;  // its children are all the runners
    std::vector<engine::Ref<Enemy>> enemies;        // in child order, filled at scene start
    engine::Ref<engine::ParticleSystem> main;       // the player's speed lines, from the end on
    bool gameEnded = false;
    bool gameStarted = false;
    std::vector<engine::Ref<engine::Node>> availableModels;  // one template per character number
    engine::Ref<engine::Node> spawnedModel;
    std::vector<float> enemiesAnimatorSpeed;  // per rival slot, saved at pause
    float playerAnimatorSpeed = 0;
    bool gamePaused = false;
    float lightAmount = 1;
    // The race's clock: game time at the start, and at the player's crossing
    // (the physics step's time); -1 until then.
    double raceStartTime = -1;
    double raceFinishTime = -1;
    // The pauses, which the race's time leaves out: the seconds of those that
    // ended, and the game time the one under way began (-1: none).
    double pausedSeconds = 0;
    double pauseStartTime = -1;

    void StartGame();
    void PauseGame();
    void ResumeGame();
    void EndGame();
    engine::Sequence StopPlayer();
    float GetLightAmount() const { return lightAmount; }
    // Seconds raced: from the start to now, or to the finish once crossed,
    // less the time paused; 0 before the start.
    double RaceTime() const;
    // Seconds the race had stood paused by game time `time`.
    double PausedSecondsAt(double time) const;
    // The finishing time in whole milliseconds (what best times and run files keep).
    int64_t RaceMilliseconds() const;

    void Awake() override;
    void Start() override;   // dresses and holds the runners
    void Update() override;  // the end-of-race decays

  private:
    // Every runner frozen in place, their playback speeds kept to restore.
    void Freeze();
    bool PlayerWon() const;
    engine::Node* SpawnModel(int index, engine::Node& runner);
};

}  // namespace game
