// The game itself, driven by a script through the menu on a saved-progress
// file: an unlock refused for want of gold leaves the record as it was; with
// the gold the character is unlocked, chosen and raced with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/log.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

struct MenuScriptRun : ::testing::Test {
    // One folder per test process: other checkouts may run this test at the same time.
    fs::path dir =
        fs::temp_directory_path() / ("vaultline_menu_script_" + std::to_string(getpid()));
    fs::path save = dir / "progress.db";
    fs::path trace = dir / "trace.jsonl";
    engine::Log log;

    void SetUp() override {
        log.echo = false;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Run() {
        const std::string command =
            std::string(VAULTLINE_BINARY) + " --headless --frames 330 --save " + save.string() +
            " --script " VAULTLINE_FIXTURES "/menu_unlock_tennis.jsonl --trace " + trace.string() +
            " --trace-fields GameManager.spawnedModel >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
    // The race's player model at the last physics step.
    std::string RacedModel() {
        std::ifstream in(trace);
        std::string last;
        for (std::string line; std::getline(in, line);) last = line;
        auto j = nlohmann::json::parse(last);
        return j["GameManager.spawnedModel"].is_string() ? j["GameManager.spawnedModel"] : "";
    }
};

TEST_F(MenuScriptRun, UnlocksTheTennisPlayerOnceThereIsGoldAndRacesWithIt) {
    Run();  // a first launch: no gold
    {
        auto store = engine::Store::Open(save.string(), log);
        EXPECT_EQ(store->GetString("Tennis"), "False") << "browsed, still locked";
        EXPECT_EQ(store->GetInt("Gold"), 0);
        EXPECT_EQ(store->GetInt("ChoosenCharacter"), 11);
        store->SetInt("Gold", 600);  // what a few races pay
    }
    EXPECT_EQ(RacedModel(), "Runners/Player/Repairer");

    Run();
    auto store = engine::Store::Open(save.string(), log);
    EXPECT_EQ(store->GetString("Tennis"), "True");
    EXPECT_EQ(store->GetInt("Gold"), 50);
    EXPECT_EQ(store->GetInt("ChoosenCharacter"), 15);
    EXPECT_EQ(RacedModel(), "Runners/Player/Tennis");
}

}  // namespace
