// Screenshots of real scenes rendered under Xvfb by the game binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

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
