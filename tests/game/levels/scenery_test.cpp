// The place around each course: the kits load with their props, every race
// holds a scatter of them that keeps off the platforms, out of the runners'
// reach and off the follow camera's sight line, and a broken theme or kit is
// an error that names where it is.
#include "game/levels/scenery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/engine_setup.h"
#include "engine/app/engine.h"
#include "engine/assets/gltf_model.h"
#include "engine/assets/model_shape.h"
#include "engine/assets/scene_loader.h"
#include "engine/fx/backdrop.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/render/image_io.h"
#include "engine/render/mesh_data.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/course_map.h"
#include "game/levels/backdrop_outline.h"
#include "game/levels/level_catalog.h"
#include "game/levels/race_scene.h"
#include "game/race/camera_controls.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"
#include "game/runner/runner.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Box {
    glm::vec3 min{0}, max{0};
};

// The world boxes of a scene's props (every mesh read from a .glb).
std::vector<Box> PropBoxes(engine::Scene& scene) {
    static std::map<std::string, Box> models;
    std::vector<Box> out;
    for (engine::MeshRenderer* r : scene.FindObjectsOfType<engine::MeshRenderer>(true)) {
        if (!r->mesh.ends_with(".glb")) continue;
        auto [it, fresh] = models.try_emplace(r->mesh);
        if (fresh) {
            std::string error;
            auto model = engine::LoadGltfModel(VAULTLINE_ASSETS "/" + r->mesh, error,
                                               engine::GltfRead::WithoutGeometry);
            EXPECT_TRUE(model && engine::ModelBounds(*model, it->second.min, it->second.max))
                << r->mesh << ": " << error;
        }
        const glm::mat4 toWorld = r->node().localToWorld();
        Box world{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (int c = 0; c < 8; ++c) {
            const Box& m = it->second;
            const glm::vec3 corner((c & 1) ? m.max.x : m.min.x, (c & 2) ? m.max.y : m.min.y,
                                   (c & 4) ? m.max.z : m.min.z);
            const glm::vec3 p(toWorld * glm::vec4(corner, 1));
            world.min = glm::min(world.min, p);
            world.max = glm::max(world.max, p);
        }
        out.push_back(world);
    }
    return out;
}

float Distance(const Box& b, glm::vec3 p) {
    return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0)));
}

// Whether the segment from a to b passes through the box (slabs).
bool Crosses(const Box& box, glm::vec3 a, glm::vec3 b) {
    float t0 = 0, t1 = 1;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
            continue;
        }
        float n = (box.min[i] - a[i]) / d[i], f = (box.max[i] - a[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

bool Overlap(const Box& a, const CourseBox& b, float above) {
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.z < b.max.z && a.max.z > b.min.z &&
           a.min.y < b.max.y + above && a.max.y > b.min.y;
}

int BuildCount() {
    std::ifstream in(VAULTLINE_ASSETS "/build.json");
    return static_cast<int>(nlohmann::json::parse(in)["scenes"].size());
}

// --- the kits ---------------------------------------------------------------

class Kit : public ::testing::TestWithParam<std::string_view> {};

// Each kit is at least six low props, every face coloured from a swatch the
// palette holds (a face pointing at an empty swatch would show black).
TEST_P(Kit, LoadsWithItsPropsColouredFromThePalette) {
    const Theme* theme = FindTheme(GetParam());
    ASSERT_NE(theme, nullptr);
    ThemeAssets assets(VAULTLINE_ASSETS);
    const PropKit& kit = assets.Kit(*theme, "test");
    EXPECT_GE(kit.kinds.size(), 6u);
    engine::render::ImageRGBA palette;
    ASSERT_TRUE(
        engine::render::LoadImageFile(VAULTLINE_ASSETS "/" + std::string(kPropPalette), palette));
    for (const PropKind& kind : kit.kinds) {
        SCOPED_TRACE(kind.file);
        engine::render::MeshData mesh;
        std::string error;
        ASSERT_TRUE(engine::render::LoadGltfMesh(VAULTLINE_ASSETS "/" + kind.file, mesh, error))
            << error;
        EXPECT_LE(mesh.indices.size() / 3, 600u) << "low polygon";
        // Big enough to read from beside the course, and standing on its foot.
        EXPECT_GE(glm::length(kind.max - kind.min), 3.0f);
        EXPECT_NEAR(kind.min.y, 0, 1.6);
        // The mesh as drawn fills the box the conversion placed it by.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh.boundsMin[a], kind.min[a], 1e-3);
            EXPECT_NEAR(mesh.boundsMax[a], kind.max[a], 1e-3);
        }
        for (const engine::render::Vertex& v : mesh.vertices) {
            ASSERT_TRUE(v.uv.x > 0 && v.uv.x < 1 && v.uv.y > 0 && v.uv.y < 1);
            // Texture coordinates count from the bottom row, as the game uploads pictures.
            const int x = static_cast<int>(v.uv.x * static_cast<float>(palette.width));
            const int y =
                palette.height - 1 - static_cast<int>(v.uv.y * static_cast<float>(palette.height));
            ASSERT_EQ(palette.pixels[static_cast<size_t>((y * palette.width + x) * 4 + 3)], 255)
                << "a face samples an empty swatch at " << v.uv.x << ", " << v.uv.y;
        }
    }
}

std::vector<std::string_view> ThemeNamesList() {
    std::vector<std::string_view> out;
    for (const Theme& t : Themes()) out.push_back(t.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Themes, Kit, ::testing::ValuesIn(ThemeNamesList()),
                         [](const ::testing::TestParamInfo<std::string_view>& p) {
                             return std::string(p.param);
                         });

// --- what every race holds ----------------------------------------------------

TEST(Scenery, EveryAuthoredLevelNamesATheme) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    std::set<std::string> themes;
    for (int i = 1; i < BuildCount(); ++i) {
        const LevelDescription level = LevelAt(engine, i);
        EXPECT_FALSE(level.theme.empty()) << level.name;
        themes.insert(level.theme);
    }
    EXPECT_GE(themes.size(), 6u);
}

class RaceScenery : public ::testing::TestWithParam<int> {
  protected:
    engine::Engine engine;
    void SetUp() override { app::SetUpQuietHeadless(engine); }
};

// At least 30 props of at least 5 kinds, each a node of the scene naming a
// .glb of the level's own kit; none stands on or in a platform or a wall.
TEST_P(RaceScenery, ScattersPropsOfItsKitOffThePlatforms) {
    const LevelDescription level = LevelAt(engine, GetParam());
    const Theme* theme = FindTheme(level.theme);
    ASSERT_NE(theme, nullptr) << level.name;
    engine::Scene& scene = engine.LoadScene(GetParam());
    std::set<std::string> kinds;
    int props = 0;
    for (engine::MeshRenderer* r : scene.FindObjectsOfType<engine::MeshRenderer>(true)) {
        if (!r->mesh.ends_with(".glb")) continue;
        ++props;
        kinds.insert(r->mesh);
        EXPECT_TRUE(r->mesh.starts_with(std::string(theme->kit) + "/")) << r->mesh;
        EXPECT_TRUE(fs::is_regular_file(fs::path(VAULTLINE_ASSETS) / r->mesh)) << r->mesh;
    }
    EXPECT_GE(props, 30);
    EXPECT_GE(kinds.size(), 5u);

    CourseMap map;
    map.Survey(scene);
    ASSERT_FALSE(map.platforms().empty());
    for (const Box& prop : PropBoxes(scene)) {
        for (const CourseBox& p : map.platforms())
            EXPECT_FALSE(Overlap(prop, p, 2))
                << "a prop on a platform at x " << prop.min.x << " z " << prop.min.z;
        for (const CourseBox& w : map.walls())
            EXPECT_FALSE(Overlap(prop, w, 2)) << "a prop on a wall at z " << prop.min.z;
    }
    ASSERT_NE(scene.FindObjectOfType<engine::Backdrop>(true), nullptr);
}

std::vector<int> RaceIndexes() {
    const int count = BuildCount();
    std::vector<int> out;
    for (int i = 1; i < count; ++i) out.push_back(i);
    for (int past = 0; past < 7; ++past) out.push_back(count + past);  // each theme once
    out.push_back(count + 40);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceScenery, ::testing::ValuesIn(RaceIndexes()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "BuildIndex" + std::to_string(p.param);
                         });

// --- over whole races -----------------------------------------------------------

class SceneryInARace : public ::testing::TestWithParam<int> {};

// Played by the autopilot from the start to the finish: no runner ever comes
// within reach of a prop, and no prop ever stands between the camera and the
// player's runner (to its feet or its head).
TEST_P(SceneryInARace, StaysOutOfReachAndOffTheCamerasSightLine) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine::Scene& scene = engine.LoadScene(GetParam());
    const std::vector<Box> props = PropBoxes(scene);
    ASSERT_GE(props.size(), 30u);
    Autopilot pilot;
    constexpr float kReach = 3;  // a runner's arm and a little more
    int frames = 0, tooNear = 0, hidden = 0;
    float nearest = 1e9f;
    for (; frames < 60 * 240 && !GameManager::Instance->gameEnded; ++frames) {
        pilot.BeforeFrame(engine);
        engine.Tick(1.0f / 60);
        for (Runner* r : scene.FindObjectsOfType<Runner>())
            for (const Box& p : props) {
                const float d = Distance(p, r->node().position());
                nearest = std::min(nearest, d);
                tooNear += d < kReach;
            }
        const glm::vec3 eye = scene.FindObjectOfType<CameraControls>()->node().position();
        const glm::vec3 runner = scene.FindObjectOfType<PlayerScript>()->node().position();
        for (const Box& p : props)
            hidden += Crosses(p, eye, runner - glm::vec3(0, 0.9f, 0)) ||
                      Crosses(p, eye, runner + glm::vec3(0, 0.9f, 0));
    }
    ASSERT_TRUE(GameManager::Instance->gameEnded) << "the race never ended";
    EXPECT_EQ(tooNear, 0) << "nearest a runner came to a prop: " << nearest;
    EXPECT_EQ(hidden, 0);
}

// A level with wall runs and long pad jumps, and an endless one at full
// difficulty among the tall towers of the rooftops.
INSTANTIATE_TEST_SUITE_P(TwoLevels, SceneryInARace, ::testing::Values(6, 21),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "BuildIndex" + std::to_string(p.param);
                         });

// --- broken themes and kits -------------------------------------------------

struct KitFault {
    const char* name;
    void (*make)(const fs::path& kit);  // lays out the harbour kit's folder (or not)
    std::string message;
};

class BrokenKit : public ::testing::TestWithParam<KitFault> {};

TEST_P(BrokenKit, IsAnErrorNamingTheLevelLineOrTheProp) {
    const fs::path root = fs::path(::testing::TempDir()) / ("kit_" + std::string(GetParam().name));
    fs::remove_all(root);
    fs::create_directories(root / "props");
    GetParam().make(root / "props" / "harbour");
    const LevelDescription level = ParseLevelDescription(
        "time 10 20\nrivals 0\ntheme harbour\nstart 10\nfinish 12\n", "levels/quay.level");
    ThemeAssets assets(root.string());
    try {
        BuildRaceScene(level, assets);
        ADD_FAILURE() << "accepted";
    } catch (const LevelError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

void CopyProp(const fs::path& kit, const char* name, size_t keep) {
    std::ifstream in(VAULTLINE_ASSETS "/props/harbour/crane.glb", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(kit / name, std::ios::binary) << bytes.substr(0, keep);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenKit,
    ::testing::Values(
        KitFault{"Missing", [](const fs::path&) {},
                 "levels/quay.level:3: theme harbour: its kit props/harbour is not there"},
        KitFault{"Empty",
                 [](const fs::path& kit) {
                     fs::create_directories(kit);
                     std::ofstream(kit / "notes.txt") << "no props yet";
                 },
                 "levels/quay.level:3: theme harbour: its kit props/harbour holds no .glb prop"},
        KitFault{"Damaged",
                 [](const fs::path& kit) {
                     fs::create_directories(kit);
                     CopyProp(kit, "boat.glb", std::string::npos);
                     std::ofstream(kit / "crane.glb", std::ios::binary) << "glTF not really";
                 },
                 "props/harbour/crane.glb: "},
        KitFault{"CutShort",
                 [](const fs::path& kit) {
                     fs::create_directories(kit);
                     CopyProp(kit, "crane.glb", 300);
                 },
                 "props/harbour/crane.glb: "}),
    [](const ::testing::TestParamInfo<KitFault>& p) { return std::string(p.param.name); });

// An endless level whose kit cannot be read fails its load with that error,
// as a broken scene file does: the game goes on.
TEST(BrokenKit, FailsAnEndlessLevelsLoadWithTheError) {
    const fs::path root = fs::path(::testing::TempDir()) / "kit_endless";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(VAULTLINE_ASSETS, root, fs::copy_options::recursive);
    fs::remove_all(root / "props");
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.assetRoot = root.string();
    InstallEndlessLevels(engine);
    try {
        engine.LoadScene(BuildCount());
        ADD_FAILURE() << "loaded";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("is not there"), std::string::npos) << e.what();
    }
}

// --- the far land -------------------------------------------------------------

class Land : public ::testing::TestWithParam<LandShape> {};

// Every outline goes once round the horizon, never turning back, low enough
// to leave the sky above it in the race camera's view.
TEST_P(Land, OutlinesGoRoundTheHorizonOnce) {
    for (bool nearLayer : {false, true}) {
        LevelRandom draw(7);
        const std::vector<double> o = LandOutline(GetParam(), nearLayer, draw);
        ASSERT_GE(o.size(), 40u);
        ASSERT_EQ(o.size() % 2, 0u);
        EXPECT_EQ(o[0], 0);
        EXPECT_EQ(o[o.size() - 2], 360);
        for (size_t i = 0; i + 1 < o.size(); i += 2) {
            if (i >= 2) {
                EXPECT_GE(o[i], o[i - 2]) << "turns back at " << i / 2;
            }
            EXPECT_GE(o[i + 1], 0);
            EXPECT_LE(o[i + 1], 8.5);
        }
    }
}

std::string LandName(const ::testing::TestParamInfo<LandShape>& info) {
    const char* const names[] = {"Harbour",  "Skyline", "Mesas", "Forest",
                                 "IceShelf", "Stacks",  "Domes"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, Land,
                         ::testing::Values(LandShape::Harbour, LandShape::Skyline, LandShape::Mesas,
                                           LandShape::Forest, LandShape::IceShelf,
                                           LandShape::Stacks, LandShape::Domes),
                         LandName);

}  // namespace
}  // namespace game
