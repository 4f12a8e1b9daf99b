/*
 * Exchanges six static singleton references for empty ones and writes the old ones back at the
 * end.
 */
#include "game/runs/instances_set_aside.h"

#include <utility>

#include "game/hud/ui_manager.h"
#include "game/menu/main_menu.h"
#include "game/race/game_manager.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

InstancesSetAside::InstancesSetAside()
    : race_(std::exchange(GameManager::Instance, {})),
      hud_(std::exchange(UIManager::Instance, {})),
      sound_(std::exchange(SoundManager::Instance, {})),
      menu_(std::exchange(MainMenu::Instance, {})),
      ads_(std::exchange(AdsManager::instance, {})),
      ad1_(std::exchange(AdManager1::admanagerInstance, {})) {}

// Overwrites whatever was registered in the meantime. A new singleton needs a line both here and
// in the constructor, or the two engines would share it.
InstancesSetAside::~InstancesSetAside() {
    GameManager::Instance = race_;
    UIManager::Instance = hud_;
    SoundManager::Instance = sound_;
    MainMenu::Instance = menu_;
    AdsManager::instance = ads_;
    AdManager1::admanagerInstance = ad1_;
}

}  // namespace game
