// The proving ground run headless through the real command line: pressing
// start makes the player's runner run, climb the wall and run along the side
// walls, as the trace shows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sample {
    double time;
    float x, y, z, speed;
    bool frontUpper, left, right, grounded;
};

std::vector<Sample> RunProvingGround() {
    const fs::path trace = fs::temp_directory_path() / "vaultline_proving_ground_trace.jsonl";
    const std::string command =
        std::string(VAULTLINE_BINARY) +
        " --headless --seed 1 --frames 540 --scene " VAULTLINE_ASSETS
        "/scenes/proving_ground.json --script " VAULTLINE_FIXTURES
        "/proving_ground_script.jsonl --trace " +
        trace.string() +
        " --trace-fields PlayerScript.position,PlayerScript.forwardMoveSpeed,"
        "PlayerScript.onFrontWallSecondary,PlayerScript.onLeftWall,"
        "PlayerScript.onRightWall,PlayerScript.grounded >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::vector<Sample> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        const auto& p = j["PlayerScript.position"];
        out.push_back({j["time"].get<double>(), p[0].get<float>(), p[1].get<float>(),
                       p[2].get<float>(), j["PlayerScript.forwardMoveSpeed"].get<float>(),
                       j["PlayerScript.onFrontWallSecondary"].get<bool>(),
                       j["PlayerScript.onLeftWall"].get<bool>(),
                       j["PlayerScript.onRightWall"].get<bool>(),
                       j["PlayerScript.grounded"].get<bool>()});
    }
    fs::remove(trace);
    return out;
}

TEST(ProvingGround, StartRunClimbAndWallRunShowInTheTrace) {
    const std::vector<Sample> s = RunProvingGround();
    ASSERT_GT(s.size(), 400u);
    constexpr float kStep = 0.02f;

    // Held at the line before the start, running at its own speed after it.
    size_t startStep = 0;
    for (; startStep < s.size() && s[startStep].time < 0.49; ++startStep)
        EXPECT_NEAR(s[startStep].z, s[0].z, 1e-3f) << "held before the start";
    ASSERT_LT(startStep + 50, s.size());
    EXPECT_FLOAT_EQ(s[startStep + 10].speed, 8);
    EXPECT_NEAR(s[startStep + 30].z - s[startStep + 10].z, 20 * kStep * 8, 0.05f);

    // A climb: y rising step after step at the wall while the upper ray hits.
    int climbSteps = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i].frontUpper && s[i - 1].frontUpper && s[i].y > s[i - 1].y + 0.05f &&
            std::abs(s[i].z - s[i - 1].z) < 0.01f)
            ++climbSteps;
    EXPECT_GE(climbSteps, 10) << "steps of climbing";

    // A wall run: beside a side wall in the air for a while, falling slowly.
    // The clamp acts at the start of each step and gravity adds one step's worth.
    const float maxFall = (3.0f + 9.81f * kStep) * kStep;
    int wallRunSteps = 0;
    float fastestFall = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const bool wallRun = (s[i].left || s[i].right) && !s[i].grounded;
        const bool before = (s[i - 1].left || s[i - 1].right) && !s[i - 1].grounded;
        if (!wallRun || !before) continue;
        ++wallRunSteps;
        fastestFall = std::max(fastestFall, s[i - 1].y - s[i].y);
        EXPECT_GT(s[i].z, s[i - 1].z) << "runs on along the wall";
    }
    EXPECT_GE(wallRunSteps, 20) << "steps of wall running";
    EXPECT_LE(fastestFall, maxFall + 1e-3f);
    EXPECT_GT(s.back().z, 60) << "over the gap";
}

}  // namespace
