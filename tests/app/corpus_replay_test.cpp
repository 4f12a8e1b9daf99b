// A small corpus of malformed scenes, prefabs and saves, replayed: every
// scene and prefab is refused with one SceneError or loads and plays; every
// save opens into a store that takes writes, the damaged file kept aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/app/log.h"
#include "engine/assets/scene_loader.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(VAULTLINE_FIXTURES) / "corpus";

std::vector<fs::path> FilesIn(const char* folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(kCorpus / folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Loads `file` as a scene and plays half a second of it: true when it loaded.
bool LoadsAndPlays(const std::string& file) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    try {
        engine.LoadSceneFile(file);
    } catch (const engine::SceneError& e) {
        EXPECT_FALSE(e.file.empty());  // the scene, or the prefab at fault
        EXPECT_FALSE(e.reason.empty());
        return false;
    }
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    return true;
}

TEST(CorpusReplay, ScenesAreRefusedOrPlayed) {
    const auto files = FilesIn("scenes");
    ASSERT_GE(files.size(), 10u);
    for (auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        EXPECT_FALSE(LoadsAndPlays(f.string())) << "every scene of the corpus is malformed";
    }
}

TEST(CorpusReplay, PrefabsAreRefusedWhereTheyArePlaced) {
    const fs::path scene =
        fs::temp_directory_path() / ("vaultline_corpus_" + std::to_string(getpid()) + ".json");
    for (auto& f : FilesIn("prefabs")) {
        SCOPED_TRACE(f.filename().string());
        std::ofstream(scene) << R"({"nodes": [{"prefab": ")" << f.string() << "\"}]}";
        EXPECT_FALSE(LoadsAndPlays(scene.string()));
    }
    fs::remove(scene);
}

TEST(CorpusReplay, SavesOpenIntoARecordThatTakesWrites) {
    for (auto& f : FilesIn("saves")) {
        SCOPED_TRACE(f.filename().string());
        const fs::path dir =
            fs::temp_directory_path() / ("vaultline_corpus_save_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path save = dir / "progress.db";
        fs::copy_file(f, save);
        engine::Log log;
        log.echo = false;
        {
            auto store = engine::Store::Open(save.string(), log);
            ASSERT_NE(store, nullptr);
            // Whatever it held reads as some value, never a crash.
            for (const char* key : {"Gold", "ChoosenCharacter", "LevelProgression", "Repairer"}) {
                store->GetInt(key);
                store->GetInt64(key);
                store->GetString(key);
            }
            store->SetInt("Gold", 77);
            store->SetString("Repairer", "True");
            EXPECT_EQ(store->GetInt("Gold"), 77);
            EXPECT_EQ(store->path(), save.string()) << "a file, not memory";
        }
        auto again = engine::Store::Open(save.string(), log);
        EXPECT_EQ(again->GetInt("Gold"), 77) << "the writes were saved";
        EXPECT_EQ(again->GetString("Repairer"), "True");
        fs::remove_all(dir);
    }
}

}  // namespace
