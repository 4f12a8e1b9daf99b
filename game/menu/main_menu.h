#pragma once
// The menu scene's controller: the menu music and the first-launch record at
// start, and the play control, which loads the race scene that the saved
// progress names in place of the menu.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MainMenu : public engine::Component {
  public:
    static engine::Ref<MainMenu> Instance;

    void Awake() override;
    void Start() override;

    // The play control: click, then the scene "LevelProgression" names (2 when missing).
    void LoadLevel();
};

}  // namespace game
