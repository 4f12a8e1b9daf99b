#pragma once
// A prompt volume on the tutorial levels: when the player's runner enters, a
// panel slides in naming the move ahead; when it leaves, the panel slides out.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class TutorialLevels : public engine::Component {
  public:
    int tutorialNo = 0;                          // which prompt, see TutorialText
    engine::Ref<engine::Animator> textAnimator;  // triggers "SlideIn" and "SlideOut"
    engine::Ref<engine::Text> text;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

// The prompt of a tutorial number; empty outside 0..6.
std::string_view TutorialText(int tutorialNo);

}  // namespace game
