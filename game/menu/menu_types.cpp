#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/fx/trail_renderer.h"
#include "engine/ui/widget.h"
#include "game/game_types.h"
#include "game/menu/change_animator.h"
#include "game/menu/main_menu.h"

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
        .op("EnableTrails", &A::EnableTrails);
    r.Register<MainMenu>("MainMenu").op("LoadLevel", &MainMenu::LoadLevel);
}

}  // namespace game
