// Screenshots of real scenes rendered under Xvfb by the game binary.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/app/log.h"
#include "engine/store/store.h"
#include "xvfb_display.h"

namespace engine::render::testing {
namespace {

class RenderScreenshot : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        display_ = new XvfbDisplay;
        started_ = display_->Start(*(error_ = new std::string));
    }
    static void TearDownTestSuite() {
        delete display_;
        delete error_;
    }
    void SetUp() override {
        // No display is a broken test machine, not a reason to pass.
        ASSERT_TRUE(started_) << "Xvfb cannot start: " << *error_;
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("render_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void Shoot(const std::string& arguments, const std::string& file, Picture& picture) {
        std::string output;
        int status = RunGame(display_->display(),
                             arguments + " --save '" + (dir_ / "progress.db").string() +
                                 "' --screenshot '" + file + "'",
                             output);
        ASSERT_EQ(status, 0) << output;
        ASSERT_TRUE(LoadPicture(file, picture)) << "no picture at " << file << "\n" << output;
    }
    static int DistinctColours(const Picture& p) {
        std::set<uint32_t> seen;
        for (int y = 0; y < p.height; y += 3)
            for (int x = 0; x < p.width; x += 3) {
                glm::u8vec3 c = p.at(x, y);
                seen.insert((c.r >> 2) << 12 | (c.g >> 2) << 6 | (c.b >> 2));
            }
        return static_cast<int>(seen.size());
    }
    static XvfbDisplay* display_;
    static bool started_;
    static std::string* error_;
    std::filesystem::path dir_;
};
XvfbDisplay* RenderScreenshot::display_ = nullptr;
bool RenderScreenshot::started_ = false;
std::string* RenderScreenshot::error_ = nullptr;

nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The colour of the marker under the player's runner, the same whichever
// character runs.
glm::vec3 PlayerMarkerColour() {
    const nlohmann::json prefab = ReadJson(VAULTLINE_ASSETS "/prefabs/runner.json");
    for (const auto& child : prefab["nodes"][0]["children"])
        if (child.value("name", "") == "Marker")
            for (const auto& part : child.value("components", nlohmann::json::array()))
                if (part.value("type", "") == "MeshRenderer")
                    return {part["color"][0], part["color"][1], part["color"][2]};
    ADD_FAILURE() << "no marker under the player's runner";
    return glm::vec3(0);
}

glm::vec3 Chroma(glm::vec3 c) {
    return c / std::max(c.r + c.g + c.b, 1e-3f);
}

TEST_F(RenderScreenshot, TheProvingGroundShowsTheRunnerNearTheCentre) {
    const std::string scene = VAULTLINE_ASSETS "/scenes/proving_ground.json";
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--scene '" + scene + "' --seed 7 --autopilot --after 1.5 --size 640x360",
              (dir_ / "race.png").string(), picture));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
    EXPECT_GT(DistinctColours(picture), 40) << "the picture is (nearly) one colour";

    // Lit or shaded, the player's marker keeps its hue: count pixels of its
    // chromaticity in the middle of the picture.
    glm::vec3 want = Chroma(PlayerMarkerColour());
    int hits = 0;
    for (int y = picture.height * 3 / 10; y < picture.height * 9 / 10; ++y)
        for (int x = picture.width * 3 / 10; x < picture.width * 7 / 10; ++x) {
            glm::vec3 c(picture.at(x, y));
            if (c.r + c.g + c.b > 60 && glm::length(Chroma(c) - want) < 0.03f) ++hits;
        }
    EXPECT_GT(hits, 150) << "the player's marker is not near the centre (" << hits << " pixels)";
}

// The player's runner stays in sight at moments of the autopilot race where
// something would stand between it and the camera: in the pack just after the
// start, rivals; under a gate, the gate's banner. What is looked for near the
// centre of the picture is either
// - its body: the moment is shot twice, the player racing as two characters
//   of different colours; the rivals and everything else are the same in both
//   runs (and shadows differ in brightness, not hue), so pixels whose hue
//   differs between the two pictures are the player's runner; or
// - the ring under its feet, which only the player's runner wears.
enum class Mark { Body, Ring };

struct SightCase {
    const char* name;
    const char* size;
    float moment;
    Mark mark;
    int least;  // pixels near the centre; the race as drawn before shows far fewer
};

class RunnerInSight : public RenderScreenshot, public ::testing::WithParamInterface<SightCase> {};

TEST_P(RunnerInSight, ThroughTheCrowdAndTheCourse) {
    const SightCase& c = GetParam();
    const std::string scene = VAULTLINE_ASSETS "/scenes/proving_ground.json";
    const int characters[2] = {0, 4};
    const int shotCount = c.mark == Mark::Body ? 2 : 1;
    struct Shot {
        std::string file, output;
        std::future<int> status;
        Picture picture;
    };
    // The shots are independent runs: take them side by side.
    std::vector<Shot> shots(static_cast<size_t>(shotCount));
    for (int k = 0; k < shotCount; ++k) {
        Shot& shot = shots[static_cast<size_t>(k)];
        std::string stem = (dir_ / fmt::format("{}_{}", c.moment, k)).string();
        Log log;
        Store::Open(stem + ".db", log)->SetInt("ChoosenCharacter", characters[k]);
        shot.file = stem + ".png";
        std::string arguments = fmt::format(
            "--scene '{}' --seed 7 --autopilot --after {} --size {} --save '{}.db' "
            "--screenshot '{}'",
            scene, c.moment, c.size, stem, shot.file);
        shot.status = std::async(std::launch::async, [this, arguments, &shot] {
            return RunGame(display_->display(), arguments, shot.output);
        });
    }
    for (Shot& shot : shots) {
        ASSERT_EQ(shot.status.get(), 0) << shot.output;
        ASSERT_TRUE(LoadPicture(shot.file, shot.picture)) << shot.output;
    }

    const glm::vec3 ring = Chroma(PlayerMarkerColour());
    auto hue = [](glm::u8vec3 p, glm::vec3& out) {
        glm::vec3 v(p);
        out = Chroma(v);
        return v.r + v.g + v.b > 60;
    };
    const Picture& first = shots[0].picture;
    int seen = 0;
    for (int y = first.height * 3 / 10; y < first.height * 9 / 10; ++y)
        for (int x = first.width * 3 / 10; x < first.width * 7 / 10; ++x) {
            glm::vec3 a, b;
            if (!hue(first.at(x, y), a)) continue;
            if (c.mark == Mark::Ring)
                seen += glm::length(a - ring) < 0.04f;
            else
                seen += hue(shots[1].picture.at(x, y), b) && glm::length(a - b) > 0.08f;
        }
    EXPECT_GT(seen, c.least) << "at " << c.moment << " s the player's runner is hidden (" << seen
                             << " pixels of its " << (c.mark == Mark::Ring ? "ring" : "body")
                             << " near the centre)";
}

// With seed 7 the race as drawn before showed 386 body pixels at 4 s in
// landscape (some 1100 now) and 13 ring pixels at 18 s in portrait (some 300).
INSTANTIATE_TEST_SUITE_P(
    Proving, RunnerInSight,
    ::testing::Values(SightCase{"LandscapeInThePack", "640x360", 4, Mark::Body, 700},
                      SightCase{"PortraitUnderTheGate", "360x640", 18, Mark::Ring, 150}),
    [](const auto& c) { return std::string(c.param.name); });

// A white square turned on black: drawn with one sample a pixel its edges are
// stairs of pure black and white; smoothed (multisampled at high quality,
// post-filtered at medium) they are lined with greys.
TEST_F(RenderScreenshot, EdgesAreSmoothedAboveLowQuality) {
    auto greys = [](const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.at(x, y).g > 20 && p.at(x, y).g < 235;
        return n;
    };
    const std::string scene = "--scene '" VAULTLINE_FIXTURES "/render/edges.json' --size 320x180";
    Picture pictures[3];
    const char* levels[3] = {"low", "medium", "high"};
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(Shoot(scene + " --quality " + levels[i],
                                      (dir_ / (std::string(levels[i]) + ".png")).string(),
                                      pictures[i]));
    EXPECT_EQ(greys(pictures[0]), 0);
    // The square's outline is some 300 pixels long; most of its pixels are partly covered.
    EXPECT_GT(greys(pictures[1]), 150) << "medium";
    EXPECT_GT(greys(pictures[2]), 150) << "high";
}

// At medium a software GL draws the 3D picture of a large window smaller and
// scales it up; low draws it straight into the window. The same square must
// land at the same place and size in both, only its edges softer.
TEST_F(RenderScreenshot, AScaledPictureFillsTheWindowAsAWholeOneDoes) {
    struct Coverage {
        double pixels = 0, x = 0, y = 0;  // white pixels and their centre
    };
    auto white = [](const Picture& p) {
        Coverage c;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y).g > 127) c.pixels += 1, c.x += x, c.y += y;
        if (c.pixels > 0) c.x /= c.pixels, c.y /= c.pixels;
        return c;
    };
    const std::string scene = "--scene '" VAULTLINE_FIXTURES "/render/edges.json' --size 1920x1080";
    Picture low, medium;
    ASSERT_NO_FATAL_FAILURE(Shoot(scene + " --quality low", (dir_ / "low.png").string(), low));
    ASSERT_NO_FATAL_FAILURE(
        Shoot(scene + " --quality medium", (dir_ / "medium.png").string(), medium));
    ASSERT_EQ(medium.width, 1920);
    ASSERT_EQ(medium.height, 1080);
    Coverage whole = white(low), scaled = white(medium);
    ASSERT_GT(whole.pixels, 100000) << "the square is missing";
    EXPECT_NEAR(scaled.pixels / whole.pixels, 1.0, 0.02);
    EXPECT_NEAR(scaled.x, whole.x, 1.5);
    EXPECT_NEAR(scaled.y, whole.y, 1.5);
}

// The interface is drawn at the window's size whatever the 3D picture's: a
// screen that covers the view is the same pixel for pixel at every level.
TEST_F(RenderScreenshot, TheInterfaceKeepsTheWindowsPixelsOverAScaledPicture) {
    const std::string scene =
        "--scene '" VAULTLINE_FIXTURES "/render/interface.json' --size 1920x1080";
    Picture low, medium;
    ASSERT_NO_FATAL_FAILURE(Shoot(scene + " --quality low", (dir_ / "low.png").string(), low));
    ASSERT_NO_FATAL_FAILURE(
        Shoot(scene + " --quality medium", (dir_ / "medium.png").string(), medium));
    ASSERT_EQ(low.rgba.size(), medium.rgba.size());
    int differ = 0;
    for (size_t i = 0; i < low.rgba.size(); ++i)
        differ += std::abs(int(low.rgba[i]) - int(medium.rgba[i])) > 2;
    EXPECT_EQ(differ, 0) << "the interface was softened with the 3D picture";
}

// Pixels that differ clearly (by more than a tenth of the range in some
// channel) between two pictures of the same size.
int ClearlyDiffering(const Picture& a, const Picture& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            glm::ivec3 d = glm::abs(glm::ivec3(a.at(x, y)) - glm::ivec3(b.at(x, y)));
            n += std::max({d.r, d.g, d.b}) > 24;
        }
    return n;
}

// Skinned models bent on the processor look as the skinning shader draws
// them: the runners mid-stride at the start of the race, in the picture and
// in the shadow map. Left in their bind pose, or missing from the map, they
// would differ by hundreds of pixels.
TEST_F(RenderScreenshot, SkinnedModelsLookTheSameBentOnTheProcessorOrTheGpu) {
    const std::string scene = "--scene '" VAULTLINE_ASSETS
                              "/scenes/proving_ground.json' --seed 7 --autopilot --after 2 "
                              "--size 640x360";
    Picture gpu, processor;
    ASSERT_NO_FATAL_FAILURE(Shoot(scene + " --skinning gpu", (dir_ / "gpu.png").string(), gpu));
    ASSERT_NO_FATAL_FAILURE(
        Shoot(scene + " --skinning processor", (dir_ / "processor.png").string(), processor));
    ASSERT_EQ(gpu.rgba.size(), processor.rgba.size());
    EXPECT_LT(ClearlyDiffering(gpu, processor), 40);
}

// A window opens with a depth buffer only for a picture drawn straight into
// it (low picked before it opens). Low picked during play, from the settings
// menu, is drawn offscreen and copied in: the same picture.
TEST_F(RenderScreenshot, LowPickedDuringPlayLooksAsLowPickedAtStart) {
    const std::string scene = "--scene 1 --seed 7 --autopilot --after 2 --size 640x360";
    const std::string pick = (dir_ / "pick_low.jsonl").string();
    std::ofstream(pick)
        << nlohmann::json{{"time", 0.1}, {"call", "SettingsMenu.PictureQualityLow"}}.dump() << "\n";
    Picture atStart, duringPlay;
    ASSERT_NO_FATAL_FAILURE(
        Shoot(scene + " --quality low", (dir_ / "start.png").string(), atStart));
    ASSERT_NO_FATAL_FAILURE(
        Shoot(scene + " --script '" + pick + "'", (dir_ / "play.png").string(), duringPlay));
    ASSERT_EQ(atStart.rgba.size(), duringPlay.rgba.size());
    EXPECT_GT(DistinctColours(duringPlay), 40) << "the copied picture is (nearly) one colour";
    EXPECT_LT(ClearlyDiffering(atStart, duringPlay), 40);
}

TEST_F(RenderScreenshot, AnInterfaceScreenDrawsItsWidgetsInOrder) {
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(Shoot("--scene '" VAULTLINE_FIXTURES
                                  "/render/interface.json' --size 960x540",
                                  (dir_ / "interface.png").string(), picture));
    ASSERT_EQ(picture.width, 960);
    EXPECT_GT(DistinctColours(picture), 10);
    auto near = [](glm::u8vec3 got, glm::vec3 want) {
        return glm::length(glm::vec3(got) - want * 255.0f) < 6;
    };
    // The backdrop covers the 3D view; the button sits on it in the middle.
    EXPECT_TRUE(near(picture.at(20, 20), {0.1f, 0.15f, 0.3f}));
    EXPECT_TRUE(near(picture.at(480 - 130, 270), {0.2f, 0.8f, 0.3f}));
    // Its label is drawn over it (white glyph pixels inside the button).
    int white = 0;
    for (int y = 230; y < 310; ++y)
        for (int x = 360; x < 600; ++x) white += near(picture.at(x, y), {1, 1, 1});
    EXPECT_GT(white, 100);
    // Rounded corners: the button's very corner shows the backdrop.
    EXPECT_TRUE(near(picture.at(480 - 149, 270 - 44), {0.1f, 0.15f, 0.3f}));
    // The slider is half filled: orange on its left, black on its right.
    EXPECT_TRUE(near(picture.at(480 - 100, 270 + 125), {1, 0.5f, 0.1f}));
    EXPECT_TRUE(near(picture.at(480 + 100, 270 + 125), {0, 0, 0}));
    // A window scaled to nothing shows nothing, its label neither.
    int shrunk = 0;
    for (int y = 420; y < 520; ++y)
        for (int x = 20; x < 240; ++x) shrunk += !near(picture.at(x, y), {0.1f, 0.15f, 0.3f});
    EXPECT_EQ(shrunk, 0);
}

// Levels look different from one another, an endless one (made by the game,
// with no file to read again when the sound device opens) included.
TEST_F(RenderScreenshot, EachLevelHasItsOwnSky) {
    const int races = static_cast<int>(ReadJson(VAULTLINE_ASSETS "/build.json")["scenes"].size());
    std::vector<glm::vec3> skies;
    for (int scene : {1, 9, races + 3}) {
        Picture picture;
        ASSERT_NO_FATAL_FAILURE(
            Shoot("--scene " + std::to_string(scene) + " --after 0.5 --size 320x180",
                  (dir_ / ("level_" + std::to_string(scene) + ".png")).string(), picture));
        skies.push_back(glm::vec3(picture.at(picture.width - 4, 3)));
    }
    for (size_t i = 0; i < skies.size(); ++i)
        for (size_t j = i + 1; j < skies.size(); ++j)
            EXPECT_GT(glm::length(skies[i] - skies[j]), 20) << "levels " << i << " and " << j;
}

// Where the gold of the coins lies on the black backdrop: their count and centroid.
struct Gold {
    int pixels = 0;
    glm::vec2 centre{0};
};
Gold GoldIn(const Picture& p) {
    Gold g;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            glm::vec3 c(p.at(x, y));
            if (c.r > 120 && c.g > 60 && c.r > c.b + 80) {
                ++g.pixels;
                g.centre += glm::vec2(x, y);
            }
        }
    if (g.pixels) g.centre /= static_cast<float>(g.pixels);
    return g;
}

TEST_F(RenderScreenshot, CoinsBurstInTheMiddleAndFlyToTheCounter) {
    const std::string scene = VAULTLINE_FIXTURES "/render/coin_burst.json";
    Picture burst, flying;
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--scene '" + scene + "' --after 0.7", (dir_ / "burst.png").string(), burst));
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--scene '" + scene + "' --after 1.7", (dir_ / "flying.png").string(), flying));
    // Rows of the picture run from the top; the counter sits at the top right.
    const Gold out = GoldIn(burst), in = GoldIn(flying);
    EXPECT_GT(out.pixels, 100) << "no coins drawn";
    EXPECT_LT(glm::distance(out.centre, glm::vec2(640, 360)), 80) << "the burst is not central";
    EXPECT_GT(in.pixels, 100);
    const glm::vec2 counter(1280 - 100, 40);
    EXPECT_LT(glm::distance(in.centre, counter), 0.75f * glm::distance(out.centre, counter))
        << "the coins did not fly towards the counter";
}

// The menu with the first network's ads: a banner strip, or a card over everything.
TEST_F(RenderScreenshot, AdsDrawABannerStripAndAFullWindowCard) {
    auto script = [&](const char* name, const char* call, double at) {
        std::string file = (dir_ / name).string();
        std::ofstream(file) << nlohmann::json{{"time", at}, {"call", call}}.dump() << "\n";
        return file;
    };
    auto near = [](glm::u8vec3 got, glm::vec3 want) {
        return glm::length(glm::vec3(got) - want * 255.0f) < 8;
    };
    const glm::vec3 backdrop(0.04f, 0.05f, 0.08f), paper(0.97f, 0.97f, 0.95f),
        first(0.16f, 0.45f, 0.92f);
    Picture banner, card;
    ASSERT_NO_FATAL_FAILURE(Shoot("--scene 0 --size 640x360 --after 1.5 --script '" +
                                      script("banner.jsonl", "AdManager1.RequestBanner", 0.2) + "'",
                                  (dir_ / "banner.png").string(), banner));
    // The strip at the bottom centre: the network's colour round a light face.
    EXPECT_TRUE(near(banner.at(320, 359 - 16), paper));
    EXPECT_TRUE(near(banner.at(320, 358), first));
    EXPECT_FALSE(near(banner.at(320, 359 - 60), paper));  // the menu goes on above it

    ASSERT_NO_FATAL_FAILURE(Shoot("--scene 0 --size 640x360 --after 2.5 --script '" +
                                      script("card.jsonl", "AdManager1.ShowAdmobAds", 1.5) + "'",
                                  (dir_ / "card.png").string(), card));
    EXPECT_TRUE(near(card.at(5, 5), backdrop));
    EXPECT_TRUE(near(card.at(634, 354), backdrop));
    EXPECT_TRUE(near(card.at(160, 180), first));  // the advert's panel
    EXPECT_TRUE(near(card.at(130, 300), paper));  // the card below it
}

}  // namespace
}  // namespace engine::render::testing
