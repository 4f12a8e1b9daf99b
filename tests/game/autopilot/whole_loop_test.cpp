// The whole loop headless through the real command line: the autopilot
// starts at the menu, presses play, races, waits for the results' count and
// goes on through the next or retry control; --races ends the run. Each
// results line agrees with the progress then stored, and a second run on the
// same file goes on from there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int level, place, reward, gold;
};

std::vector<Result> PlayRaces(const fs::path& save, int races, std::string& output) {
    const std::string command = std::string(VAULTLINE_BINARY) + " --headless --autopilot --races " +
                                std::to_string(races) + " --save '" + save.string() + "' 2>&1";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return {};
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::vector<Result> results;
    const std::regex line(R"(results: level (-?\d+) place (\d+) reward (\d+) gold (\d+))");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        results.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return results;
}

// The level a race is shown as, and the gold, follow from the one before.
void ExpectAChain(const std::vector<Result>& r, const Result& before, const std::string& output) {
    Result last = before;
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].level, last.level + (last.place == 1 ? 1 : 0)) << i << "\n" << output;
        EXPECT_EQ(r[i].gold, last.gold + r[i].reward) << i;
        EXPECT_GE(r[i].reward, r[i].place == 1 ? 100 : 10) << i;
        EXPECT_LE(r[i].reward, r[i].place == 1 ? 199 : 99) << i;
        last = r[i];
    }
}

void ExpectStored(const fs::path& save, const Result& last) {
    engine::Log log;
    log.echo = false;
    auto store = engine::Store::Open(save.string(), log);
    EXPECT_EQ(store->GetInt("Gold"), last.gold);
    // The race shown as level L is stored as L + 1, one more after a win.
    EXPECT_EQ(store->GetInt("LevelProgression"), last.level + 1 + (last.place == 1 ? 1 : 0));
}

TEST(WholeLoop, RacesFromTheMenuAreStoredAndASecondRunGoesOn) {
    const fs::path save = fs::temp_directory_path() / "vaultline_whole_loop.db";
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(save.string() + end);

    std::string output;
    const std::vector<Result> first = PlayRaces(save, 3, output);
    ASSERT_EQ(first.size(), 3u) << output;
    // A fresh record: the menu writes level 2, shown as level 1, and no gold.
    ExpectAChain(first, {0, 1, 0, 0}, output);
    ExpectStored(save, first.back());
    EXPECT_EQ(first.front().level, 1);

    const std::vector<Result> second = PlayRaces(save, 2, output);
    ASSERT_EQ(second.size(), 2u) << output;
    ExpectAChain(second, first.back(), output);
    ExpectStored(save, second.back());
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(save.string() + end);
}

}  // namespace
