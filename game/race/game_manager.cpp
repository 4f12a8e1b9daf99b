#include "game/race/game_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/compatibility.hpp>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/common/anim_params.h"
#include "game/common/saved_progress.h"
#include "game/course/distance_meter.h"
#include "game/hud/ui_manager.h"
#include "game/menu/change_animator.h"
#include "game/race/camera_controls.h"
#include "game/race/costume_deck.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<GameManager> GameManager::Instance;

namespace {
// A race scene holds a sound manager and a HUD; a bare test scene may hold neither.
SoundManager* Sound() {
    return SoundManager::Instance.get();
}
UIManager* Hud() {
    return UIManager::Instance.get();
}
}  // namespace

void GameManager::Awake() {
    // A newcomer never removes itself: the first live manager stays.
    if (!Instance) Instance = this;
}

engine::Node* GameManager::SpawnModel(int index, engine::Node& runner) {
    engine::Node* copy = scene().Instantiate(*availableModels[static_cast<size_t>(index)], &runner);
    copy->SetLocalScale(glm::vec3(kModelScale));
    copy->SetLocalRotation(glm::quat{1, 0, 0, 0});
    if (auto* a = copy->GetComponent<engine::Animator>()) a->speed = anim::kModelPlaybackSpeed;
    return copy;
}

void GameManager::Start() {
    if (auto* s = Sound()) s->PlayerBGMusicTwo();

    player = scene().FindObjectOfType<PlayerScript>();
    player->canMove = false;

    const int models = static_cast<int>(availableModels.size());
    const int mine = progress::ChoosenModelIndex(engine().store(), models);
    engine::Node* model = SpawnModel(mine, player->node());
    spawnedModel = model;
    player->playerAnimator = model->GetComponent<engine::Animator>();
    player->playerBody = model;
    if (auto* presenter = model->GetComponent<ChangeAnimator>())
        StartSequence(presenter->EnableTrails());

    CostumeDeck costumes(models, mine);
    for (const auto& child : allPlayersTransform->children()) {
        auto* rival = child->GetComponent<Enemy>();
        if (!rival) continue;  // the player's runner
        enemies.push_back(rival);
        rival->canMove = false;
        engine::Node* m = SpawnModel(costumes.Deal(engine().random), *child);
        rival->playerBody = m;
        rival->playerAnimator = m->GetComponent<engine::Animator>();
    }
    // One slot per rival, whatever the scene provided.
    enemiesAnimatorSpeed.resize(enemies.size());
}

void GameManager::StartGame() {
    if (gameStarted) return;
    gameStarted = true;
    raceStartTime = engine().clock.time;
    player->canMove = true;
    if (auto* a = player->playerAnimator.get()) a->SetBool(anim::kCanRun, true);
    for (auto& rival : enemies) {
        if (!rival) continue;
        rival->canMove = true;
        if (auto* a = rival->playerAnimator.get()) a->SetBool(anim::kCanRun, true);
    }
}

// A race that is not running has nothing to freeze: a second pause would
// record the frozen speeds (0) as the ones to restore.
void GameManager::PauseGame() {
    if (!gameStarted || gamePaused) return;
    Freeze();
    pauseStartTime = engine().clock.time;
}

void GameManager::Freeze() {
    gamePaused = true;
    playerAnimatorSpeed = player->playerAnimator->speed;
    size_t slot = 0;
    for (auto& rival : enemies) {
        if (!rival) continue;  // a destroyed rival takes no slot
        rival->canMove = false;
        enemiesAnimatorSpeed[slot] = rival->playerAnimator->speed;
        rival->playerAnimator->speed = 0;
        rival->playerRigidbody->SetConstraints(engine::Constraints::FreezeAll);
        ++slot;
    }
    player->canMove = false;
    player->playerAnimator->speed = 0;
    player->playerRigidbody->SetConstraints(engine::Constraints::FreezeAll);
}

// Only a paused race resumes; before the start, or once ended, nothing thaws.
void GameManager::ResumeGame() {
    if (!gamePaused || gameEnded) return;
    size_t slot = 0;
    for (auto& rival : enemies) {
        if (!rival) continue;
        rival->canMove = true;
        rival->playerAnimator->speed = enemiesAnimatorSpeed[slot];
        rival->playerRigidbody->SetConstraints(engine::Constraints::FreezeRotation);
        ++slot;
    }
    player->canMove = true;
    player->playerAnimator->speed = playerAnimatorSpeed;
    player->playerRigidbody->SetConstraints(engine::Constraints::FreezeRotation);
    gamePaused = false;
    pausedSeconds = PausedSecondsAt(engine().clock.time);
    pauseStartTime = -1;
}

double GameManager::RaceTime() const {
    if (raceStartTime < 0) return 0;
    const engine::Clock& clock = engine().clock;
    const double end = raceFinishTime >= 0 ? raceFinishTime : clock.time;
    return std::max(0.0, end - raceStartTime - PausedSecondsAt(end));
}

double GameManager::PausedSecondsAt(double time) const {
    return pausedSeconds + (pauseStartTime >= 0 ? std::max(0.0, time - pauseStartTime) : 0);
}

int64_t GameManager::RaceMilliseconds() const {
    return std::llround(RaceTime() * 1000);
}

void GameManager::EndGame() {
    // A race ends once: a second crossing would advance the level and draw a reward again.
    if (gameEnded) return;
    if (raceFinishTime < 0) {
        const engine::Clock& clock = engine().clock;
        raceFinishTime = clock.inFixedStep ? clock.fixedTime : clock.time;
    }
    if (auto* s = Sound()) s->PlayEndSound();
    player = scene().FindObjectOfType<PlayerScript>();
    main = player->speedEffect;
    mainCamera = scene().FindObjectOfType<CameraControls>();
    if (!gamePaused) Freeze();  // as a pause does, whenever the line is crossed
    StartSequence(StopPlayer());
    gameEnded = true;
    if (auto* ui = Hud()) ui->EnableEndWindowUI();
}

engine::Sequence GameManager::StopPlayer() {
    co_await engine::WaitSeconds{kEndWait};
    if (auto* a = mainCamera->node().GetComponent<engine::Animator>())
        a->SetTrigger(anim::kEndGame);
    player->canMove = false;
    player->playerRigidbody->SetKinematic(true);
    player->playerAnimator->speed = 0;
    if (!PlayerWon()) co_return;  // confetti celebrates a win, never a lost race
    if (auto* fx = player->confettiEffect.get()) fx->Play();
    if (auto* fx = player->fallingConfetti.get()) fx->Play();
}

// The place the finish line froze at the crossing; a runner without standings
// (a bare scene) has nobody to lose to.
bool GameManager::PlayerWon() const {
    const auto* meter = player->node().GetComponent<DistanceMeter>();
    return !meter || meter->positionInRace == 1;
}

void GameManager::Update() {
    if (!gameEnded) return;
    // Per frame, not per second: the camera closes in and the speed lines slow down.
    auto* cam = mainCamera.get();
    if (cam) cam->cameraSmoothing = glm::lerp(cam->cameraSmoothing, 0.0f, kCameraSmoothingDecay);
    if (auto* fx = main.get())
        fx->main.simulationSpeed = glm::lerp(fx->main.simulationSpeed, 0.0f, kSpeedEffectDecay);
}

}  // namespace game
