#pragma once
// The game's singletons are static: a second engine in the same process (a
// ghost's replay) would find the first one's managers registered and talk to
// them. While one of these lives, every Instance reads empty, so the second
// engine's scene registers its own; they come back as they were when it goes
// (make it before that engine, so the engine is gone first).
#include "engine/core/ref.h"

namespace game {

class AdManager1;
class AdsManager;
class GameManager;
class MainMenu;
class SoundManager;
class UIManager;

class InstancesSetAside {
  public:
    InstancesSetAside();
    ~InstancesSetAside();
    InstancesSetAside(const InstancesSetAside&) = delete;
    InstancesSetAside& operator=(const InstancesSetAside&) = delete;

  private:
    engine::Ref<GameManager> race_;
    engine::Ref<UIManager> hud_;
    engine::Ref<SoundManager> sound_;
    engine::Ref<MainMenu> menu_;
    engine::Ref<AdsManager> ads_;
    engine::Ref<AdManager1> ad1_;
};

}  // namespace game
