#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "engine/ui/widget.h"
#include "game/game_types.h"
#include "game/menu/change_animator.h"
#include "game/menu/main_menu.h"
#include "game/menu/roster.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& r) {
    using A = ChangeAnimator;
    r.Register<A>("ChangeAnimator")
        .field("mainMenuAnimator", &A::mainMenuAnimator)
        .field("currentAnimator", &A::currentAnimator)
        .field("animationID", &A::animationID)
        .field("locker", &A::locker)
        .field("leftHandTrail", &A::leftHandTrail)
        .field("rightHandTrail", &A::rightHandTrail)
        .field("material", &A::material)
        .field("costToUnlock", &A::costToUnlock)
        .field("unlockedBanner", &A::unlockedBanner)
        .op("EnableTrails", &A::EnableTrails)
        .op("LockThisCharacter", &A::LockThisCharacter)
        .op("UnlockThisCharacter", &A::UnlockThisCharacter)
        .op("AlreadyUnlocked", &A::AlreadyUnlocked);

    using M = MainMenu;
    auto menu = r.Register<M>("MainMenu");
    menu.field("spawnLocation", &M::spawnLocation)
        .field("modelsToSpawn", &M::modelsToSpawn)
        .field("CharacterSelectionWindow", &M::CharacterSelectionWindow)
        .field("mainMenuWindow", &M::mainMenuWindow)
        .field("tempInt", &M::tempInt)
        .field("loadingDone", &M::loadingDone)
        .field("unlockButton", &M::unlockButton)
        .field("currentlySelectedModel", &M::currentlySelectedModel)
        .field("allModels", &M::allModels)
        .field("acknowledgementAnimator", &M::acknowledgementAnimator)
        .field("acknowledgementWindow", &M::acknowledgementWindow)
        .field("popUpMessage", &M::popUpMessage)
        .field("popUpMessageText", &M::popUpMessageText)
        .field("popUpMessage2", &M::popUpMessage2)
        .field("popUpMessage2Text", &M::popUpMessage2Text)
        .field("coinInfo", &M::coinInfo)
        .field("unlockInfo", &M::unlockInfo)
        .op("EnableCharacterSelectionWindow", &M::EnableCharacterSelectionWindow)
        .op("GoBackToMainMenu", &M::GoBackToMainMenu)
        .op("LoadLevel", &M::LoadLevel)
        .op("ResertLevelProgression", &M::ResertLevelProgression)
        .op("QuitGame", &M::QuitGame)
        .op("PP", &M::PP)
        .op("ToggleAcknowledgement", &M::ToggleAcknowledgement)
        .op("PopUpClose", &M::PopUpClose)
        .op("Unlock", &M::Unlock);
    // The seventeen character buttons: one operation, bound under each row's name.
    for (size_t v = 0; v < kRoster.size(); ++v) {
        const auto character = static_cast<M::ModelIDs>(v);
        menu.op(std::string(kRoster[v].handler),
                std::function<void(M&)>([character](M& m) { m.Browse(character); }));
    }
}

}  // namespace game
