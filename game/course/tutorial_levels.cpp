/*
 * Slides a prompt panel in and out as the player's runner enters and leaves, with the wording
 * picked by tutorialNo; other bodies are ignored.
 */
#include "game/course/tutorial_levels.h"

#include <array>

#include "engine/physics/collider.h"
#include "game/common/tags.h"

namespace game {

// Number 4 gives "Auto Wall Run", while -1 and 7 give an empty view. The array is static, so the
// returned view stays valid after the call.
std::string_view TutorialText(int tutorialNo) {
    static constexpr std::array<std::string_view, 7> kTexts = {
        "Auto Jump",     "Auto Roll",  "Auto Jump Over", "Auto Vault",
        "Auto Wall Run", "Auto Climb", "Wall Jump",
    };
    if (tutorialNo < 0 || tutorialNo >= static_cast<int>(kTexts.size())) return {};
    return kTexts[static_cast<size_t>(tutorialNo)];
}

void TutorialLevels::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() != kPlayerTag) return;
    textAnimator->SetTrigger("SlideIn");
    // An unknown number still slides the panel in, with its old text.
    std::string_view prompt = TutorialText(tutorialNo);
    if (!prompt.empty()) text->text = prompt;
}

void TutorialLevels::OnTriggerExit(engine::Collider& other) {
    if (other.tag() != kPlayerTag) return;
    textAnimator->SetTrigger("SlideOut");
}

}  // namespace game
