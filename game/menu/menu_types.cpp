/*
 * Registers four menu component types with the type registry, giving their fields and operations
 * string names. Fields are bound as member pointers, some with a requirement attached, while
 * operations are bound as member functions or, for the character and row buttons, as lambdas that
 * carry a number. Nothing is called on a component here; the bound handlers act later on whichever
 * instance is passed to them. The character operations take their names from kRoster, so its row
 * order and the ModelIDs numbering must agree.
 */
#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/requirements.h"
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "engine/ui/widget.h"
#include "game/common/characters.h"
#include "game/game_types.h"
#include "game/menu/change_animator.h"
#include "game/menu/level_list.h"
#include "game/menu/main_menu.h"
#include "game/menu/roster.h"
#include "game/menu/unlock_fanfare.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& r) {
    using A = ChangeAnimator;
    // The quoted names are separate from the C++ names, so renaming a member in code leaves its
    // registered name as it was. Requirements come in three forms here: on a field, on the
    // component's own node, and as a lambda for a condition neither of those can express.
    r.Register<A>("ChangeAnimator")
        .field("mainMenuAnimator", &A::mainMenuAnimator)
        .field("currentAnimator", &A::currentAnimator)
        .field("animationID", &A::animationID)
        .field("locker", &A::locker, engine::kRequired)
        .field("leftHandTrail", &A::leftHandTrail, engine::kRequired)
        .field("rightHandTrail", &A::rightHandTrail, engine::kRequired)
        .field("material", &A::material)
        .field("costToUnlock", &A::costToUnlock)
        .field("unlockedBanner", &A::unlockedBanner, engine::kRequired)
        .op("EnableTrails", &A::EnableTrails)
        .op("LockThisCharacter", &A::LockThisCharacter)
        .op("UnlockThisCharacter", &A::UnlockThisCharacter)
        .op("AlreadyUnlocked", &A::AlreadyUnlocked)
        .needsOnNode<engine::Animator>()
        .needs([](const A& a, const engine::SceneContents&) -> std::optional<engine::Missing> {
            // Name and MeshRenderer must be found on the same child. A "body" without a renderer
            // does not end the search, so a later child can still satisfy it.
            for (const auto& child : a.node().children())
                if (child->name == A::kBodyName && child->GetComponent<engine::MeshRenderer>())
                    return std::nullopt;
            // Reached only when no child matched. The text spells out "body" by hand, so it has to
            // be edited along with kBodyName.
            return engine::Missing{"", "needs a child \"body\" with a MeshRenderer"};
        });

    // The audio source is a field rather than a need on the node, because it stands outside the
    // pop-up that carries this component.
    r.Register<UnlockFanfare>("UnlockFanfare")
        .field("fanfare", &UnlockFanfare::fanfare, engine::kRequired);

    using M = MainMenu;
    // Held in a variable because the loop after the chain adds the character operations to the
    // same registration.
    auto menu = r.Register<M>("MainMenu");
    const engine::RequiredWith<engine::Animator> window;
    // kCharacterCount also sizes allModels' requirement and kRoster, so a new character needs a
    // model in both lists and a roster row. A forgotten row still compiles, as a blank one at the
    // end of the array.
    const engine::RequiredWith<engine::Animator> everyCharacter{kCharacterCount};
    menu.field("spawnLocation", &M::spawnLocation, engine::kRequired)
        .field("modelsToSpawn", &M::modelsToSpawn, everyCharacter)
        .field("CharacterSelectionWindow", &M::CharacterSelectionWindow, engine::kRequired)
        .field("mainMenuWindow", &M::mainMenuWindow, engine::kRequired)
        .field("tempInt", &M::tempInt)
        .field("loadingDone", &M::loadingDone)
        .field("unlockButton", &M::unlockButton, engine::kRequired)
        .field("currentlySelectedModel", &M::currentlySelectedModel)
        .field("allModels", &M::allModels, engine::Required{kCharacterCount})
        .field("acknowledgementAnimator", &M::acknowledgementAnimator, engine::kRequired)
        .field("acknowledgementWindow", &M::acknowledgementWindow, window)
        .field("popUpMessage", &M::popUpMessage, window)
        .field("popUpMessageText", &M::popUpMessageText)
        .field("popUpMessage2", &M::popUpMessage2, window)
        .field("popUpMessage2Text", &M::popUpMessage2Text, engine::kRequired)
        .field("coinInfo", &M::coinInfo, engine::kRequired)
        .field("unlockInfo", &M::unlockInfo, engine::kRequired)
        .field("unlockDetails", &M::unlockDetails)
        .field("playLevelInfo", &M::playLevelInfo)
        .field("resetDialog", &M::resetDialog)
        .field("levelsResetMessage", &M::levelsResetMessage)
        .op("EnableCharacterSelectionWindow", &M::EnableCharacterSelectionWindow)
        .op("GoBackToMainMenu", &M::GoBackToMainMenu)
        .op("LoadLevel", &M::LoadLevel)
        .op("ResertLevelProgression", &M::ResertLevelProgression)
        .op("QuitGame", &M::QuitGame)
        .op("PP", &M::PP)
        .op("ToggleAcknowledgement", &M::ToggleAcknowledgement)
        .op("PopUpClose", &M::PopUpClose)
        .op("Unlock", &M::Unlock)
        .op("AskToResetLevels", &M::AskToResetLevels)
        .op("ConfirmResetLevels", &M::ConfirmResetLevels)
        .op("CancelResetLevels", &M::CancelResetLevels)
        .op("CloseLevelsResetMessage", &M::CloseLevelsResetMessage)
        .op("AddGold", &M::AddGold)
        .op("RemoveGold", &M::RemoveGold);
    // The seventeen character buttons: one operation, bound under each row's name.
    for (size_t v = 0; v < kRoster.size(); ++v) {
        // The row index is the character number: row 0, "ChangeToAmazon", browses character 0, and
        // row 16, "ChangeToVolleyBall", browses character 16. Moving a row therefore changes which
        // character its button shows.
        const auto character = static_cast<M::ModelIDs>(v);
        // The character is captured by value because the handler runs after this loop and its
        // variables are gone.
        menu.op(std::string(kRoster[v].handler),
                std::function<void(M&)>([character](M& m) { m.Browse(character); }));
    }

    using L = LevelList;
    // The builder is kept by value: a reference to the one Register returns
    // would outlive it.
    auto levels = r.Register<L>("LevelList");
    // Only the fixed names are chained here. The row operations depend on kMaxRows and follow in a
    // loop, reaching ChooseRow with 0 up to kMaxRows - 1.
    levels.field("window", &L::window, engine::RequiredWith<engine::Animator>())
        .field("backdrop", &L::backdrop)
        .field("rows", &L::rows)
        .field("upButton", &L::upButton)
        .field("downButton", &L::downButton)
        .field("pageText", &L::pageText)
        .field("rowColor", &L::rowColor)
        .field("pickedColor", &L::pickedColor)
        .op("OpenLevels", &L::OpenLevels)
        .op("CloseLevels", &L::CloseLevels)
        .op("ScrollUp", &L::ScrollUp)
        .op("ScrollDown", &L::ScrollDown);
    // Each row's button: "LevelList.Row0" for the top one, and on.
    for (int row = 0; row < L::kMaxRows; ++row)
        levels.op(fmt::format("Row{}", row),
                  std::function<void(L&)>([row](L& list) { list.ChooseRow(row); }));
}

}  // namespace game
