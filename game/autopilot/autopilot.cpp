#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ad_layer.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/ui/widget.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace game {

namespace {
// A platform reached by climbing the wall in front of it is at most this much higher.
constexpr float kClimbableRise = 4.5f;
// A platform this little above the feet still carries the runner.
constexpr float kStepUp = 0.6f;

glm::vec3 Feet(const PlayerScript& player) {
    const engine::Node* origin = player.lowerRayOrigin();
    return origin ? origin->position() : player.node().position();
}

// The span across a platform the runner may use, keeping clear of its edges.
void Lane(const CourseBox& box, float margin, float& lo, float& hi) {
    const float m = std::min(margin, (box.max.x - box.min.x) * 0.25f);
    lo = box.min.x + m;
    hi = box.max.x - m;
}
}  // namespace

void Autopilot::BeforeFrame(engine::Engine& engine) {
    tap_.BeforeFrame(engine);
    engine::Scene* scene = engine.activeScene();
    if (!scene) return;
    if (!sceneRoot_ || sceneRoot_->scene() != scene) EnterScene(engine);
    // Behind a shown ad a player can neither see the course nor press
    // anything: let go of the stick and wait for it to close.
    if (engine.ads().covering()) {
        if (engine::FloatingJoystick* joystick = player_ ? player_->joystick.get() : nullptr)
            joystick->SetScripted(0);
        return;
    }
    if (player_)
        RaceFrame(engine);
    else
        MenuFrame(engine);
}

void Autopilot::EnterScene(engine::Engine& engine) {
    engine::Scene& scene = *engine.activeScene();
    sceneRoot_ = scene.roots().empty() ? engine::Ref<engine::Node>()
                                       : engine::Ref<engine::Node>(scene.roots().front().get());
    player_ = engine::Ref<PlayerScript>(scene.FindObjectOfType<PlayerScript>());
    if (player_) map_.Survey(scene);
    seenAt_ = engine.clock.time;
    endedAt_ = countedAt_ = pressedAt_ = -1;
    stick_ = 0;
}

void Autopilot::MenuFrame(engine::Engine& engine) {
    if (engine.clock.time - seenAt_ < settings_.menuDelay) return;
    const engine::Scene& scene = *engine.activeScene();
    engine::Button* play = FindShownControl(scene, "MainMenu.LoadLevel");
    PressNowAndThen(engine, play ? play : FindShownMainControl(scene));
}

void Autopilot::RaceFrame(engine::Engine& engine) {
    const double now = engine.clock.time;
    GameManager* race = GameManager::Instance.get();
    UIManager* hud = UIManager::Instance.get();
    if (race) {
        if (!race->gameStarted && now - seenAt_ >= settings_.startDelay) PressStart(engine);
        if (race->gameEnded && endedAt_ < 0) endedAt_ = now;
    }
    if (endedAt_ >= 0 && hud) {
        if (countedAt_ < 0 && hud->rewardCounted()) {
            countedAt_ = now;
            ++results_;
            if (settings_.races > 0 && results_ >= settings_.races) engine.app().Quit();
        }
        if (countedAt_ >= 0 && now - countedAt_ >= settings_.resultsDelay)
            PressNowAndThen(engine, FindShownControl(*engine.activeScene(), "UIManager.LoadLevel"));
    } else if (endedAt_ >= 0 && engine.headless && now - endedAt_ >= settings_.quitAfterEnd) {
        engine.app().Quit();
    }

    switch (settings_.driver) {
        case Driver::Able:
            stick_ = Steer(*player_);
            break;
        case Driver::Idle:
            stick_ = 0;
            break;
        case Driver::Weave:
            stick_ = race && race->gameStarted ? weave_.Stick(now) : 0;
            break;
        case Driver::Left:
        case Driver::Right:
            stick_ = !race || !race->gameStarted ? 0 : settings_.driver == Driver::Left ? -1 : 1;
            break;
    }
    // The same input a player's finger gives: the on-screen stick, or the
    // scripted stick on a course without a HUD.
    if (auto* joystick = player_->joystick.get()) {
        joystick->SetScripted(stick_);
        // The scripted stick of a first frame without a joystick wired would
        // hold the joystick at its old value between frames.
        engine.input.stickScripted = false;
    } else {
        engine.input.scriptedStick = stick_;
        engine.input.stickScripted = true;
    }
}

void Autopilot::PressStart(engine::Engine& engine) {
    UIManager* hud = UIManager::Instance.get();
    if (!hud) {
        GameManager::Instance->StartGame();  // a course without the race interface
        return;
    }
    engine::Button* start = FindShownControl(*engine.activeScene(), "UIManager.StartGamePressed");
    if (!PressNowAndThen(engine, start)) hud->StartGamePressed();  // an interface without one
}

bool Autopilot::PressNowAndThen(engine::Engine& engine, engine::Button* control) {
    if (!control) return false;
    const double now = engine.clock.time;
    if (pressedAt_ >= 0 && now - pressedAt_ < settings_.retapSeconds) return true;
    if (tap_.Press(engine, *control)) pressedAt_ = now;
    return true;
}

float Autopilot::TargetX(const PlayerScript& player) {
    const glm::vec3 feet = Feet(player);
    const float ahead =
        feet.z + std::max(player.forwardMoveSpeed, 1.0f) * settings_.lookAheadSeconds + 1.0f;
    const CourseBox* current = map_.PlatformUnder(feet.x, feet.z, feet.y + kStepUp);
    const CourseBox* next = map_.PlatformAt(feet.x, ahead, feet.z, feet.y + kClimbableRise);
    if (!next) return feet.x;

    // A gap ahead that a wall beside it spans: run along the wall.
    const float gapStart = current ? current->max.z : feet.z;
    if (next != current && next->min.z > gapStart + 0.5f) {
        if (const CourseBox* wall = map_.WallAlong(feet.x, feet.y + 1.0f, gapStart + 0.5f,
                                                   next->min.z - 0.5f, settings_.wallReach))
            return RunAlong(*wall, feet.x);
    }

    // The line that pays, among those the course offers ahead.
    const LaneView view{feet, player.forwardMoveSpeed, player.defaultForwardMoveSpeed,
                        player.strafeSpeed};
    const LaneChoice choice = lanes_.Choose(map_, view, held_);
    held_ = choice.x;
    if (choice.wall) return RunAlong(*choice.wall, feet.x);

    // Side by side pieces of one platform are one floor to line up on.
    float lo, hi;
    Lane(map_.Joined(*next, ahead), settings_.edgeMargin, lo, hi);
    if (current && current != next) {
        // Line up for the next platform while the current one still carries the runner.
        float curLo, curHi;
        Lane(map_.Joined(*current, feet.z), settings_.edgeMargin, curLo, curHi);
        if (std::max(lo, curLo) <= std::min(hi, curHi)) {
            lo = std::max(lo, curLo);
            hi = std::min(hi, curHi);
        } else {
            // The next one lies off to the side: wait at the near side of this one.
            const float side = lo > curHi ? curHi : curLo;
            lo = hi = side;
        }
    }
    return std::clamp(choice.x, lo, hi);
}

float Autopilot::RunAlong(const CourseBox& wall, float x) {
    // Into the wall, so that the stick holds the runner to it.
    return wall.min.x > x ? wall.min.x + 0.5f : wall.max.x - 0.5f;
}

float Autopilot::Steer(const PlayerScript& player) {
    const float off = TargetX(player) - Feet(player).x;
    if (std::abs(off) < 0.05f) return 0.0f;
    return std::clamp(off / settings_.fullStickOffset, -1.0f, 1.0f);
}

}  // namespace game
