// The race HUD on the real race scene at the four screen shapes we check by
// eye: before the start and while racing, no control overlaps another and
// none covers the player's runner where the camera shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/fx/mesh_renderer.h"
#include "engine/ui/widget.h"
#include "game/hud/ui_manager.h"
#include "game/runner/player_script.h"

namespace game {
namespace {

// The name travels with the rectangle so that a failed check can say which control is at fault.
struct Placed {
    std::string name;
    engine::Rect rect;
};

// The comparisons are strict, so touching edges do not count: a control ending at x = 100 and
// another starting at 100 are apart. Both axes must overlap, not just one.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayout : public ::testing::TestWithParam<engine::Screen> {
  protected:
    engine::Engine engine;

    void SetUp() override {
        app::SetUpQuietHeadless(engine);
        // The size is set before the scene loads, so even its first frame runs at the tested
        // shape.
        engine.screen = GetParam();
        engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
        Frames(60);  // the pre-race panel is in, the standings have settled
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    engine::Node& Find(const std::string& path) {
        engine::Node* n = engine.activeScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    // The shown widgets at these paths, and every shown row of the standings.
    std::vector<Placed> Shown(std::initializer_list<const char*> paths) {
        // Hidden widgets are left out without failing, so callers check the size of the result.
        // Otherwise a control that failed to appear would pass every overlap check.
        std::vector<Placed> out;
        for (const char* p : paths) {
            engine::Node& n = Find(std::string("HUD/") + p);
            if (n.activeInHierarchy())
                out.push_back({p, n.GetComponent<engine::Widget>()->ScreenRect()});
        }
        engine::Node& rows = Find("HUD/Standings");
        for (int i = 0; i < rows.childCount(); ++i)
            if (rows.child(i)->activeInHierarchy())
                out.push_back({rows.child(i)->name,
                               rows.child(i)->GetComponent<engine::Widget>()->ScreenRect()});
        return out;
    }
    // Where the camera shows the player's runner: feet to head, a shoulder's width.
    engine::Rect Runner() {
        auto* camera = engine.activeScene()->FindObjectOfType<engine::Camera>();
        auto* player = engine.activeScene()->FindObjectOfType<PlayerScript>();
        const glm::vec2 size(static_cast<float>(GetParam().width),
                             static_cast<float>(GetParam().height));
        // The box starts inside out, so the first projected corner replaces both ends and later
        // ones only widen it.
        engine::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        const glm::vec3 at = player->node().position();
        // The offsets are in world units from the node's position: 0.9 down, 1.0 up and 0.4 to
        // each side, a flat box 0.8 wide and 1.9 high. They ignore the runner's rotation.
        for (glm::vec3 corner : {glm::vec3(-0.4f, -0.9f, 0), glm::vec3(0.4f, -0.9f, 0),
                                 glm::vec3(-0.4f, 1.0f, 0), glm::vec3(0.4f, 1.0f, 0)}) {
            glm::vec2 p;
            // The tested screen's size is passed in, so the corners can be compared with the
            // widgets' screen rectangles. A corner that cannot be projected fails the test.
            EXPECT_TRUE(camera->WorldToScreenPoint(at + corner, size, p));
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    }
    void ExpectApart(const std::vector<Placed>& shown) {
        const engine::Rect runner = Runner();
        const engine::Rect screen{
            {0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
        for (size_t i = 0; i < shown.size(); ++i) {
            const engine::Rect& a = shown[i].rect;
            // Two opposite corners are enough, since the rectangles are aligned with the screen's
            // axes.
            EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max)) << shown[i].name;
            EXPECT_FALSE(Overlap(a, runner)) << shown[i].name << " covers the runner";
            // Starting at i + 1 checks each pair once and never a control against itself: 12
            // controls make 66 pairs.
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(a, shown[j].rect)) << shown[i].name << " / " << shown[j].name;
        }
    }
};

TEST_P(HudLayout, BeforeTheStartTheControlsKeepOffTheRunnerAndEachOther) {
    const std::vector<Placed> shown =
        Shown({"PreRace/Safe/StartButton", "PreRace/Safe/Hand", "Top/CoinCounter",
               "Top/InRace/Level", "Hint/SteeringHint"});
    ASSERT_EQ(shown.size(), 4u + 8u)
        << "start, hand, coins, the steering hint and eight rows; the level is hidden";
    ExpectApart(shown);
}

TEST_P(HudLayout, WhileRacingTheBarsThePromptAndTheStandingsKeepApart) {
    UIManager::Instance->StartGamePressed();
    // The prompt as it shows when a tutorial volume slides it in.
    Find("HUD/Tutorial").GetComponent<engine::Animator>()->SetTrigger("SlideIn");
    Frames(60);
    const std::vector<Placed> shown =
        Shown({"Top/InRace/Level", "Top/InRace/Progress", "Top/InRace/Place", "Tutorial",
               "Top/CoinCounter", "PreRace/Safe/StartButton", "Hint/SteeringHint"});
    ASSERT_EQ(shown.size(), 5u + 8u)
        << "level, progress, place, prompt, the steering hint (no steer yet) and eight rows";
    ExpectApart(shown);
}

// The reward's coins fly over the results window's panel but under every
// text, row band and control in it, so none of them is hidden while they fly.
TEST(ResultsWindow, TheCoinsFlyUnderItsTextsAndControls) {
    engine::Engine engine;
    app::SetUpQuietHeadless(engine);
    engine.LoadSceneFile(VAULTLINE_ASSETS "/scenes/proving_ground.json");
    const engine::Node* window = engine.activeScene()->Find("HUD/EndWindow");
    ASSERT_NE(window, nullptr);
    bool coinsDrawn = false;
    for (int i = 0; i < window->childCount(); ++i) {
        const engine::Node& child = *window->child(i);
        if (child.name == "CoinBurst") {
            coinsDrawn = true;
            continue;
        }
        std::vector<engine::Widget*> drawn;
        child.GetComponentsInChildren<engine::Widget>(drawn, true);
        if (!drawn.empty()) {
            EXPECT_TRUE(coinsDrawn) << child.name << " is drawn under the coins";
        }
    }
    EXPECT_TRUE(coinsDrawn);
}

// Two wide and two tall screens, each run as its own test with a freshly loaded scene.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(engine::Screen{1280, 720}, engine::Screen{1920, 1080},
                                           engine::Screen{720, 1280}, engine::Screen{1080, 2340}),
                         [](const auto& row) {
                             // GoogleTest needs unique names made of letters, digits or
                             // underscores, hence forms such as 720x1280.
                             return std::to_string(row.param.width) + "x" +
                                    std::to_string(row.param.height);
                         });

}  // namespace
}  // namespace game
