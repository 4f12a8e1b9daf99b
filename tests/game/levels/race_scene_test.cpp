/*
 * Checks that level descriptions become races that can be run, by building or loading scenes
 * without a window and measuring what stands where. The first tests take levels by build index,
 * compare the loaded scene with its description, and hold the tutorial to its prompts. The last
 * group writes small courses as text and feeds them to the engine through its scene source. Where
 * positions matter, the order is engine setup, scene load, then a CourseMap survey of the loaded
 * scene, whose boxes the assertions measure against.
 */
#include "game/levels/race_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/physics/collider.h"
#include "engine/ui/widget.h"
#include "game/autopilot/course_map.h"
#include "game/course/checkpoint.h"
#include "game/course/distance_meter.h"
#include "game/course/edge_wall.h"
#include "game/course/end_flag.h"
#include "game/course/tutorial_levels.h"
#include "game/hud/ui_manager.h"
#include "game/levels/level_catalog.h"
#include "game/race/camera_controls.h"
#include "game/race/game_manager.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

// The number of scenes in the build list. Index 0 is not tested as a race, and indexes from this
// count upward are the endless levels, so both ranges follow the list when a level is added.
int BuildCount() {
    std::ifstream in(VAULTLINE_ASSETS "/build.json");
    return static_cast<int>(nlohmann::json::parse(in)["scenes"].size());
}

// Every authored race, and a few endless ones (the first, one on the way up,
// one past the cap).
std::vector<int> RaceIndexes() {
    const int count = BuildCount();
    std::vector<int> out;
    for (int i = 1; i < count; ++i) out.push_back(i);
    // With 10 scenes listed this adds indexes 10, 17 and 50 to the authored 1 to 9.
    for (int past : {0, 7, 40}) out.push_back(count + past);
    return out;
}

// The parameter is a build index. Each test gets a new fixture and so its own engine, which keeps
// one level's scene from leaking into the next.
class RaceScene : public ::testing::TestWithParam<int> {
  protected:
    engine::Engine engine;
    void SetUp() override { app::SetUpQuietHeadless(engine); }
};

// Over a floor (the lanes of a platform side by side are one), clear of its edges.
bool Over(const CourseMap& map, glm::vec3 at, float margin) {
    // The piece decides z and height, the joined platform decides x. Joining matters at lane
    // borders: on a floor from -5 to 5 made of three lanes, a point at x 1.67 lies on the edge of
    // two pieces and would fail any margin, but passes once they count as one floor. The margin
    // applies to x only, and the height may differ from the top by less than 1.2, since a runner's
    // position is not at its feet.
    for (const CourseBox& piece : map.platforms()) {
        if (at.z < piece.min.z || at.z > piece.max.z || std::abs(at.y - piece.max.y) >= 1.2f)
            continue;
        const CourseBox p = map.Joined(piece, at.z);
        if (at.x >= p.min.x + margin && at.x <= p.max.x - margin) return true;
    }
    return false;
}

template <class T>
size_t Count(const engine::Scene& scene) {
    return scene.FindObjectsOfType<T>(true).size();
}

TEST_P(RaceScene, HoldsARaceWhoseRunnersTargetsAndFlagAreOnTheCourse) {
    // The description is read separately from the scene, so the rival counts below compare two
    // results for the same index.
    const LevelDescription level = LevelAt(engine, GetParam());
    engine::Scene& scene = engine.LoadScene(GetParam());
    EXPECT_EQ(Count<GameManager>(scene), 1u);
    EXPECT_EQ(Count<UIManager>(scene), 1u);
    EXPECT_EQ(Count<SoundManager>(scene), 1u);
    EXPECT_EQ(Count<EndFlag>(scene), 1u);
    EXPECT_EQ(Count<CameraControls>(scene), 1u);
    EXPECT_EQ(Count<PlayerScript>(scene), 1u);
    EXPECT_EQ(Count<Enemy>(scene), static_cast<size_t>(level.rivals));

    CourseMap map;
    map.Survey(scene);
    for (Runner* r : scene.FindObjectsOfType<Runner>(true))
        EXPECT_TRUE(Over(map, r->node().position(), 0.5f))
            << r->node().name << " starts off the course";
    EXPECT_TRUE(Over(map, scene.FindObjectOfType<EndFlag>()->node().position(), 0));

    // Every gate tells the rivals where to go, and each lane lies on a platform.
    auto gates = scene.FindObjectsOfType<Checkpoint>(true);
    EXPECT_FALSE(gates.empty());
    // A lane target has to lie 1.5 in from the sides of its floor and further along z than the
    // gate, so a rival heading for it always moves forward. The null check asserts because the
    // next lines dereference the lane.
    for (Checkpoint* gate : gates) {
        EXPECT_FALSE(gate->correspondingPlatform.empty()) << gate->node().name;
        for (auto& lane : gate->correspondingPlatform) {
            ASSERT_TRUE(lane);
            EXPECT_TRUE(Over(map, lane->position(), 1.5f)) << lane->name;
            EXPECT_GT(lane->position().z, gate->node().position().z) << lane->name;
        }
    }

    // No two rivals can draw the same name.
    std::set<std::string> names;
    // The sum of all list lengths equals the size of the set only if no name repeats, within one
    // list or between two. Two lists of 3 that share a name give 6 drawn but 5 in the set.
    size_t drawn = 0;
    for (Enemy* rival : scene.FindObjectsOfType<Enemy>(true)) {
        auto* meter = rival->node().GetComponent<DistanceMeter>();
        ASSERT_NE(meter, nullptr);
        ASSERT_FALSE(meter->playerNames.empty());
        names.insert(meter->playerNames.begin(), meter->playerNames.end());
        drawn += meter->playerNames.size();
    }
    EXPECT_EQ(names.size(), drawn);
    // The labels are read after one frame has run, so this checks the names actually shown. Two
    // equal labels would leave the set smaller than the rival count; with no rivals both sides are
    // 0.
    engine.Tick(1.0f / 60);
    std::set<std::string> shown;
    for (Enemy* rival : scene.FindObjectsOfType<Enemy>(true))
        shown.insert(rival->node().GetComponent<DistanceMeter>()->playerName->text);
    EXPECT_EQ(shown.size(), static_cast<size_t>(level.rivals));
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceScene, ::testing::ValuesIn(RaceIndexes()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "BuildIndex" + std::to_string(p.param);
                         });

// The tutorial names every move just before the runner meets it.
TEST(Tutorial, AnnouncesEachMoveBeforeItsFeature) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    const LevelDescription level = LevelAt(engine, 1);
    // What should follow a prompt. A side of -1 means the side is not compared.
    struct Feature {
        SegmentKind kind;
        int side = -1;  // for wall runs: 0 one side, 1 both
    };
    // Indexed by prompt number, so the order of the entries is the meaning of the numbers 0 to 6.
    const Feature expected[7] = {{SegmentKind::Gap},        {SegmentKind::Bar},
                                 {SegmentKind::Hurdle},     {SegmentKind::Vault},
                                 {SegmentKind::WallRun, 0}, {SegmentKind::Climb},
                                 {SegmentKind::WallRun, 1}};
    std::set<int> seen;
    for (size_t i = 0; i < level.segments.size(); ++i) {
        if (level.segments[i].kind != SegmentKind::Prompt) continue;
        const int n = level.segments[i].prompt;
        EXPECT_TRUE(seen.insert(n).second) << "prompt " << n << " twice";
        // Plain runs between a prompt and its feature are skipped, because they are the distance
        // in which the text is read. The first other segment must be the feature; a prompt with
        // nothing but runs after it stops the test before the list is read past its end.
        size_t next = i + 1;
        while (next < level.segments.size() && level.segments[next].kind == SegmentKind::Run)
            ++next;
        ASSERT_LT(next, level.segments.size());
        const Segment& f = level.segments[next];
        EXPECT_EQ(f.kind, expected[n].kind) << "prompt " << n;
        if (expected[n].side >= 0) {
            EXPECT_EQ(f.side == WallSide::Both, expected[n].side == 1) << "prompt " << n;
        }
    }
    // Repeats already fail above, so together the two checks require seven different prompts.
    EXPECT_EQ(seen.size(), 7u);

    // In the scene, each prompt volume reaches from where it is written to its feature.
    engine::Scene& scene = engine.LoadScene(1);
    auto prompts = scene.FindObjectsOfType<TutorialLevels>(true);
    ASSERT_EQ(prompts.size(), 7u);
    for (TutorialLevels* p : prompts) {
        auto* box = p->node().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->size.z, 6.0f) << "long enough to read at a run";
        ASSERT_TRUE(p->textAnimator);
        ASSERT_TRUE(p->text);
    }
}

// A prompt's volume starts where it is written and ends just past the start of its feature.
TEST(RaceSceneBuilder, PromptVolumeSpansTheRunUpToItsFeature) {
    // The start covers z 0 to 10, so the prompt is written at 10, and the run of 6 puts the hurdle
    // at 16. The volume ends 1 beyond that, at 17, and is 7 long. The node sits at the far end, so
    // the box centre is half the length back, at -3.5, and the volume spans 10 to 17.
    const LevelDescription level = ParseLevelDescription(
        "time 10 20\nrivals 0\nstart 10\nprompt 2\nrun 6\nhurdle\nfinish 12\n", "p.level");
    const nlohmann::json scene = BuildRaceScene(level);
    // Points into the scene document, which is why the loops below take references: a copied node
    // would be gone when the loop ends.
    const nlohmann::json* prompt = nullptr;
    for (const auto& node : scene["nodes"])
        if (node["name"] == "Gates")
            for (const auto& child : node["children"])
                if (child["name"] == "Prompt 1") prompt = &child;
    ASSERT_NE(prompt, nullptr);
    const double end = (*prompt)["position"][2];
    const auto& box = (*prompt)["overrides"][""]["BoxCollider"];
    EXPECT_EQ(end, 17);
    EXPECT_EQ(box["size"][2], 7);
    EXPECT_EQ(box["center"][2], -3.5);
}

// Small courses with lane features, loaded as races: every volume and
// platform covers the lanes its line names, and no more.
class LaneCourse : public ::testing::Test {
  protected:
    engine::Engine engine;
    CourseMap map;
    nlohmann::json doc;

    // Adds the time and rival header, builds the course and loads it as a race. The source is
    // assigned after the engine setup and before the load, and hands out the document whatever
    // index is asked for. The document and map are members so that the helpers below can read them
    // after the load.
    engine::Scene& Load(const std::string& course) {
        app::SetUpQuietHeadless(engine);
        doc = BuildRaceScene(ParseLevelDescription("time 10 60\nrivals 1\n" + course, "t.level"));
        engine.sceneSource = [this](int, nlohmann::json& d, std::string& name) {
            d = doc;
            name = "lanes";
            return true;
        };
        // Past the build list, where the game's own generated levels are.
        engine::Scene& scene = engine.LoadScene(static_cast<int>(engine.buildList.size()));
        map.Survey(scene);
        return scene;
    }
    // The top of the platform under (x, z), or NaN where there is none.
    float TopAt(float x, float z) const {
        for (const CourseBox& p : map.platforms())
            if (p.CoversX(x) && p.CoversZ(z)) return p.max.y;
        // NaN equals nothing, so an expectation of any height fails over a hole instead of passing
        // by accident.
        return std::nanf("");
    }
    // Edge walls in world space, taken from the loaded scene. Each must carry a box collider, as
    // it is dereferenced unchecked.
    std::vector<CourseBox> Edges(engine::Scene& scene) const {
        std::vector<CourseBox> out;
        for (EdgeWall* e : scene.FindObjectsOfType<EdgeWall>(true))
            out.push_back(WorldBox(*e->node().GetComponent<engine::BoxCollider>()));
        return out;
    }
    // Rails of the course pieces: (x, middle z) of each.
    std::vector<glm::vec2> Rails() const {
        // Read from the built document, not the loaded scene, and picked by name prefix, so
        // renaming the rail nodes would make this list empty.
        std::vector<glm::vec2> out;
        for (const auto& node : doc["nodes"])
            if (node["name"] == "Course")
                for (const auto& c : node["children"])
                    if (c["name"].get<std::string>().starts_with("Rail"))
                        out.emplace_back(c["position"][0].get<float>(),
                                         c["position"][2].get<float>());
        return out;
    }
    // The second component of each rail holds z, though it is called y here.
    static bool Has(const std::vector<glm::vec2>& rails, float x, float z) {
        for (glm::vec2 r : rails)
            if (std::abs(r.x - x) < 0.01f && std::abs(r.y - z) < 0.01f) return true;
        return false;
    }
};

constexpr float kThird = 10.0f / 3;
constexpr float kNear = 0.01f;

// The strip takes the right lane, 1.67 to 5, and the hurdle the other two, -5 to 1.67. Being on
// one line they end at the same z, while the bar on the next line names no lanes, spans the full
// width and starts beyond them.
TEST_F(LaneCourse, ObstaclesOnALineStandSideBySideEachAcrossItsOwnLanes) {
    Load("start 10\nstrip right hurdle left-centre\nbar\nfinish 20\n");
    std::map<int, CourseBox> byType;
    for (const CourseFeature& f : map.features()) byType[f.type] = f.box;
    ASSERT_EQ(byType.size(), 3u);
    const CourseBox strip = byType[3], hurdle = byType[0], bar = byType[1];
    EXPECT_NEAR(strip.min.x, 5 - kThird, kNear);
    EXPECT_NEAR(strip.max.x, 5, kNear);
    EXPECT_NEAR(hurdle.min.x, -5, kNear);
    EXPECT_NEAR(hurdle.max.x, 5 - kThird, kNear);
    EXPECT_NEAR(strip.max.z, hurdle.max.z, kNear) << "the same row";
    EXPECT_NEAR(bar.min.x, -5, kNear);
    EXPECT_NEAR(bar.max.x, 5, kNear);
    EXPECT_GT(bar.min.z, hurdle.max.z);
    // The hurdle's bar, which a runner's rays see, stands in its lanes only.
    ASSERT_EQ(map.walls().size(), 1u);
    EXPECT_NEAR(map.walls()[0].max.x, 5 - kThird, kNear);
}

TEST_F(LaneCourse, AHoleEndsItsLanesWithAnEdgeAndARailWhileTheOthersGoOn) {
    // The start ends at z 10 and the hole is 20 long, so the right lane is missing from 10 to 30.
    // That puts the edge at 10, the middle of the rail at 20, and floor under x 3.3 again at 35.
    engine::Scene& scene = Load("start 10\nhole right 20\nrun 30\nfinish 20\n");
    EXPECT_EQ(TopAt(3.3f, 5), 0);
    EXPECT_TRUE(std::isnan(TopAt(3.3f, 20))) << "the right lane has ended";
    EXPECT_EQ(TopAt(0, 20), 0);
    EXPECT_EQ(TopAt(3.3f, 35), 0) << "and comes back after 20";
    const auto edges = Edges(scene);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges[0].min.x, 5 - kThird, kNear);
    EXPECT_NEAR(edges[0].max.z, 10, kNear);
    EXPECT_TRUE(Has(Rails(), 5 - kThird, 20)) << "between the centre lane and the hole";
}

TEST_F(LaneCourse, ABridgeKeepsOnlyItsLanesRailedOnBothSides) {
    // The bridge covers z 10 to 26, so its rails have their middle at 18, one on each border of
    // the centre lane. By 28 the side lanes are back.
    Load("start 10\nbridge centre 16\nrun 20\nfinish 20\n");
    EXPECT_EQ(TopAt(0, 18), 0);
    EXPECT_TRUE(std::isnan(TopAt(-3.3f, 18)));
    EXPECT_TRUE(std::isnan(TopAt(3.3f, 18)));
    EXPECT_EQ(TopAt(-3.3f, 28), 0);
    const auto rails = Rails();
    EXPECT_TRUE(Has(rails, -5 + kThird, 18));
    EXPECT_TRUE(Has(rails, 5 - kThird, 18));
}

TEST_F(LaneCourse, ASplitsShortWayIsAWallRunAndItsLongWayDropsAndClimbsBack) {
    // The split lasts from z 10 to 20. The right lane has no floor there, and the other two run 2
    // lower until the join brings everything back to height 0.
    engine::Scene& scene = Load("start 10\nsplit right drop 2\nrun 10\njoin\nfinish 20\n");
    EXPECT_TRUE(std::isnan(TopAt(3.3f, 15))) << "the short way is open air";
    EXPECT_EQ(TopAt(-3.3f, 15), -2);
    EXPECT_EQ(TopAt(0, 15), -2);
    // A wall to run along beside the short way, and a face to climb at the end of the long one.
    bool runWall = false, face = false;
    // Walls may come in any order, so each is tried for both roles. The run wall stands outside x
    // 5 and spans the whole split. The climbing face stays within the two lower lanes, close
    // behind z 20, with its top level with the floor after the join.
    for (const CourseBox& w : map.walls()) {
        runWall |= w.min.x >= 5 && w.min.z <= 10 && w.max.z >= 20;
        face |= w.max.x <= 5 - kThird + kNear && w.min.z >= 19.9f && w.max.z <= 21.1f &&
                std::abs(w.max.y) < kNear;
    }
    EXPECT_TRUE(runWall);
    EXPECT_TRUE(face);
    EXPECT_EQ(TopAt(3.3f, 20.5f), 0) << "the sides meet again";
    EXPECT_EQ(TopAt(0, 22), 0);
    const auto edges = Edges(scene);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_NEAR(edges[0].min.x, 5 - kThird, kNear);
}

TEST_F(LaneCourse, AGateOffersRivalsTheOpenLanesWithWhatEachPays) {
    engine::Scene& scene =
        Load("start 10\ncheckpoint\nrun 4\nstrip left\nhole right 14\nrun 16\nfinish 20\n");
    auto gates = scene.FindObjectsOfType<Checkpoint>(true);
    ASSERT_EQ(gates.size(), 1u);
    const Checkpoint& gate = *gates[0];
    // Lanes and values are parallel lists, so the order matters: the left lane comes first and
    // pays 0.5 for its strip, then the centre lane, which has nothing on it and pays 0.
    ASSERT_EQ(gate.correspondingPlatform.size(), 2u) << "the right lane ends before the flag";
    EXPECT_EQ(gate.laneValues, (std::vector<float>{0.5f, 0}));
    // The left lane ends at about -1.67, so this target is inside it and clear of the centre lane.
    EXPECT_LT(gate.correspondingPlatform[0]->position().x, -1.7f);
    EXPECT_NEAR(gate.correspondingPlatform[1]->position().x, 0, kNear);
}

}  // namespace
}  // namespace game
