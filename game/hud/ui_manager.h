#pragma once
// The race scene's interface controller: the pre-race panel and the start,
// the wiring of the joystick and the place label into the player's runner,
// the Escape pause and resume with the pause menu and its confirmation pop-up,
// and the hand-over to the results at the end of the race.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fx/particle_system.h"
#include "engine/time/sequence.h"
#include "engine/ui/widget.h"

namespace game {

class PlayerScript;

class UIManager : public engine::Component {
  public:
    static constexpr float kWindowCloseWait = 0.2f;

    engine::Ref<engine::Node> endGameWindow;
    engine::Ref<engine::Node> nextButton;
    engine::Ref<engine::Node> retryButton;
    engine::Ref<engine::Text> infoTextWindow;
    engine::Ref<PlayerScript> player;  // found at scene start
    static engine::Ref<UIManager> Instance;
    engine::Ref<engine::Node> handUI;  // hint shown before the start
    engine::Ref<engine::Node> gameStartButton;
    engine::Ref<engine::Node> shopButton;
    engine::Ref<engine::FloatingJoystick> joystick;  // handed to the player's runner
    engine::Ref<engine::Text> playerPos;             // handed to the player's DistanceMeter
    engine::Ref<engine::Text> endPlayerPosition;
    engine::Ref<engine::Animator> gameRunning;        // in-race panel: "Start", "End"
    engine::Ref<engine::Node> pauseMenu;              // carries an Animator with "In", "Out"
    engine::Ref<engine::Animator> UImanagerAnimator;  // the pre-race panel, on this node
    engine::Ref<engine::Text> popUpText;
    engine::Ref<engine::Node> popUpMessageWindow;  // carries an Animator with "In", "Out"
    engine::Ref<engine::Text> levelInfo;
    engine::Ref<engine::Text> coinInfo;
    engine::Ref<engine::Node> coinCounter;
    engine::Ref<engine::ParticleSystem> coinExplosion;
    int goldAtStart = 0;
    int goldEarned = 0;

    void Awake() override;
    void Start() override;
    void Update() override;  // Escape pauses and resumes

    void StartGamePressed();
    void ResumeGame();
    void ClosePauseMenu();
    void ShowPopUp();
    void ClosePopUp();
    engine::Sequence DisableWindow(engine::Ref<engine::Node> window);
    // The results hand-over at the end of the race.
    void EnableEndWindowUI();

  private:
    void ClickSound() const;
};

}  // namespace game
