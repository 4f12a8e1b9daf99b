// Small courses played with the stick held full to one side from the start:
// every kind of place where a course ends or moves under a runner keeps it
// over the course, so it finishes without a fall, and no rail holds it up. The finish line's log
// line times the race as the results do.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/common/race_time_text.h"
#include "game/course/end_flag.h"
#include "game/levels/race_scene.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace game {
namespace {

struct HeldCourse {
    const char* name;
    const char* course;  // between the start and the finish
};

struct HeldRun {
    HeldCourse course;
    Autopilot::Driver side;
};

class SideHeld : public ::testing::TestWithParam<HeldRun> {
  protected:
    engine::Engine engine;
    nlohmann::json doc;

    void Load(const std::string& course) {
        app::SetUpQuietHeadless(engine);
        doc = BuildRaceScene(ParseLevelDescription(
            "time 10 90\nrivals 0\nstart 16\ncheckpoint\nrun 6\n" + course + "run 6\nfinish 30\n",
            "held.level"));
        engine.sceneSource = [this](int, nlohmann::json& d, std::string& name) {
            d = doc;
            name = "held";
            return true;
        };
        engine.LoadScene(static_cast<int>(engine.buildList.size()));
    }
};

TEST_P(SideHeld, FinishesWithoutAFall) {
    Load(GetParam().course.course);
    Autopilot::Settings settings;
    settings.driver = GetParam().side;
    Autopilot pilot(settings);
    // Pressed against a rail, a runner in the air slides down it: it never
    // hangs there, off the ground and off any wall, at one height.
    const PlayerScript* runner = engine.FindObjectOfType<PlayerScript>(true);
    ASSERT_NE(runner, nullptr);
    int hanging = 0, longestHang = 0;
    float lastHeight = runner->node().position().y;
    for (int frame = 0; frame < 60 * 60 && !GameManager::Instance->gameEnded; ++frame) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
        const float height = runner->node().position().y;
        const bool held = !runner->grounded && !runner->onLeftWall && !runner->onRightWall &&
                          std::abs(height - lastHeight) < 0.002f;
        hanging = held ? hanging + 1 : 0;
        longestHang = std::max(longestHang, hanging);
        lastHeight = height;
    }
    ASSERT_TRUE(GameManager::Instance->gameEnded) << "the runner never reached the flag";
    EXPECT_EQ(engine.FindObjectOfType<EndFlag>(true)->playerFalls, 0);
    EXPECT_LT(longestHang, 10) << "frames the runner hung in the air beside the course";
}

constexpr HeldCourse kCourses[] = {
    {"Gap", "gap 5\n"},
    {"GapAndDrop", "gap 4 drop 2\n"},
    {"GapMovingLeft", "checkpoint\ngap 4 shift -2\n"},
    {"GapMovingRight", "checkpoint\ngap 4 shift 2\n"},
    {"PadOverALongGap", "booster\ngap 8\nrun 8\n"},
    {"Climb", "climb 3\nrun 6\n"},
    {"StepUpAndDown", "step 0.3 3\nstep -0.3 6\n"},
    {"HoleOnTheLeft", "hole left 18\nrun 20\n"},
    {"HoleOnTheRight", "hole right 18\nrun 20\n"},
    {"HoleAfterAGap", "gap 3 drop 2\nhole right 18\nrun 20\n"},
    {"HoleAtopAClimb", "climb 2.5\nhole left 16\nrun 20\n"},
    {"Bridge", "bridge centre 16\nrun 20\n"},
    {"WallRunOnTheLeft", "wallrun left 10 drop 1\n"},
    {"WallRunOnBothSides", "wallrun both 10 drop 1\n"},
    {"SplitToTheLeft", "split left\nrun 10\njoin\n"},
};

void PrintTo(const HeldRun& r, std::ostream* os) {
    *os << r.course.name << (r.side == Autopilot::Driver::Left ? " held left" : " held right");
}

std::vector<HeldRun> HeldRuns() {
    std::vector<HeldRun> out;
    for (const HeldCourse& c : kCourses)
        for (Autopilot::Driver side : {Autopilot::Driver::Left, Autopilot::Driver::Right})
            out.push_back({c, side});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Courses, SideHeld, ::testing::ValuesIn(HeldRuns()),
                         [](const ::testing::TestParamInfo<HeldRun>& p) {
                             return std::string(p.param.course.name) +
                                    (p.param.side == Autopilot::Driver::Left ? "HeldLeft"
                                                                             : "HeldRight");
                         });

// The log line, the results and the best times tell one time: the crossing's.
TEST_F(SideHeld, TheFinishLineLogsTheTimeTheResultsShow) {
    Load("gap 5\n");
    Autopilot pilot;
    for (int frame = 0; frame < 60 * 60 && !GameManager::Instance->gameEnded; ++frame) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
    }
    ASSERT_TRUE(GameManager::Instance->gameEnded);
    std::string logged;
    for (const auto& line : engine.log.lines())
        if (line.text.starts_with("race finished: ")) logged = line.text;
    // "..., time 41.55 s, ..." as the results' clock writes it: "0:41.55".
    const size_t at = logged.find("time ") + 5, dot = logged.find('.', at);
    ASSERT_NE(dot, std::string::npos) << logged;
    const int seconds = std::stoi(logged.substr(at, dot - at));
    EXPECT_EQ(fmt::format("{}:{:02}.{}", seconds / 60, seconds % 60, logged.substr(dot + 1, 2)),
              RaceTimeText(GameManager::Instance->RaceMilliseconds()))
        << logged;
    // The frame in which the line was crossed ends after the crossing step.
    EXPECT_LT(GameManager::Instance->raceFinishTime, engine.clock.time);
}

}  // namespace
}  // namespace game
