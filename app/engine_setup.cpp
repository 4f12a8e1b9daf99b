#include "app/engine_setup.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>

#include "app/options.h"
#include "engine/app/app_services.h"
#include "engine/app/engine.h"
#include "engine/app/log.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/desktop_ads.h"
#include "engine/platform/install_paths.h"
#include "engine/platform/run_window.h"
#include "engine/platform/sdl_app_services.h"
#include "engine/platform/user_folder_sync.h"
#include "engine/store/store.h"
#include "engine/store/write_through_store.h"
#include "game/game_types.h"
#include "game/levels/level_catalog.h"
#include "game/settings/game_settings.h"

namespace app {

// Headless runs never touch the player's own progress unless told to.
std::string SavePath(const Options& o, engine::Log* log) {
    if (o.save) return *o.save;
    if (o.headless) return ":memory:";
    std::string problem;
    const std::string path = engine::UserDataFolder(&problem) + "progress.db";
    if (!problem.empty() && log) {
        std::error_code ec;
        log->Error(fmt::format(
            "saved progress: no data folder could be made ({}); progress is "
            "saved in {}",
            engine::EscapedForLog(problem), std::filesystem::absolute(path, ec).string()));
    }
    return path;
}

// --assets, else the installed folder beside the binary, else the source tree
// the game was built from.
std::string AssetFolder(const Options& o) {
    if (!o.assets.empty()) return o.assets;
    std::string installed = engine::InstalledAssetFolder();
    return installed.empty() ? VAULTLINE_ASSETS : installed;
}

void SetUpEngine(engine::Engine& engine, const Options& o) {
    engine.headless = o.headless;
    engine.log.infoToStdout = o.headless;
    engine.log.debug = o.debugLog;
    engine.assetRoot = AssetFolder(o);
    game::RegisterGameTypes(engine.registry);
    engine.settings.LoadFile(engine.assetRoot + "/settings.json", engine.log);
    // The player's own settings win; headless runs stay on the shipped ones.
    if (!o.headless)
        engine.settings.LoadFile(engine::UserDataFolder() + "settings.json", engine.log);
    if (!o.headless) engine.SetAppServices(std::make_unique<engine::SdlAppServices>(engine.log));
    // Before any scene: the ad controllers reach their networks when they wake.
    if (!o.headless) engine.SetAds(engine::MakeDesktopAds(engine.log));
    if (o.quality) engine.renderSettings.Choose(*o.quality);
    if (o.skinning) engine.renderSettings.skinning = *o.skinning;
    engine.app().idFile = o.headless ? "" : engine::UserDataFolder() + "device_id";
    if (o.seed)
        engine.Seed(*o.seed);
    else if (!o.headless)
        engine.Seed(static_cast<uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Headless runs without --seed keep the fixed default seed, so they repeat too.
    try {
        engine.buildList = engine.loader().LoadBuildList(engine.assetRoot + "/build.json");
    } catch (const std::exception& e) {
        engine.log.Error(e.what());
    }
    game::InstallEndlessLevels(engine);
}

void OpenSavedProgress(engine::Engine& engine, const Options& o) {
    auto store = engine::Store::Open(SavePath(o, &engine.log), engine.log);
    // In the browser every write is copied on to where the page keeps it.
    if (auto sync = engine::UserFolderSync(); sync && !o.headless)
        store = engine::WriteThrough(std::move(store), std::move(sync));
    engine.SetStore(std::move(store));
    if (!o.headless)
        game::GameSettings::Load(engine.store()).ChoosePictureQuality(engine.renderSettings);
}

void SetUpQuietHeadless(engine::Engine& engine) {
    Options o;
    o.headless = true;
    SetUpEngine(engine, o);
    OpenSavedProgress(engine, o);
    engine.log.echo = false;
}

}  // namespace app
