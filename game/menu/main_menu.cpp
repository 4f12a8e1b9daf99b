#include "game/menu/main_menu.h"

#include <string>

#include "engine/app/engine.h"
#include "engine/store/store.h"
#include "game/common/level_scenes.h"
#include "game/common/saved_progress.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::Ref<MainMenu> MainMenu::Instance;

void MainMenu::Awake() {
    if (!Instance) Instance = engine::Ref<MainMenu>(this);
}

void MainMenu::Start() {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayBGMusicOne();
    progress::WriteFirstLaunchDefaults(engine().store());
}

void MainMenu::LoadLevel() {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayButtonPressedSound();
    int level = progress::LevelProgression(engine().store());
    engine().log.Info(std::to_string(level));
    // Past the last race the races come round again; the stored value stays.
    engine().RequestScene(RaceSceneFor(level, static_cast<int>(engine().buildList.size())));
}

}  // namespace game
