/*
 * Calls the tutorial prompt's trigger handlers directly with a runner's body, then reads the text
 * and the animator's trigger counts, so nobody has to run into the volume. The fixture wires one
 * prompt, one panel and one text for its tests, and the text starts as "before" so that a prompt
 * which writes nothing can be told apart. The scrolling texture test does not use that fixture: it
 * builds a new engine for each frame rate and compares offsets after a simulated second.
 */
#include "course_fixture.h"
#include "engine/fx/mesh_renderer.h"
#include "game/course/moving_texture.h"
#include "game/course/tutorial_levels.h"

namespace game::testing {
namespace {

struct PromptsTest : CourseFixture {
    PlayerScript* player = nullptr;
    Enemy* rival = nullptr;
    TutorialLevels* prompt = nullptr;
    engine::Animator* panel = nullptr;
    engine::Text* text = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        player = MakePlayer();
        rival = MakeRival("Rival");
        prompt = MakeVolume<TutorialLevels>("Prompt", {0, 1, 10});
        engine::Node* canvas = scene->CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* panelNode = scene->CreateNode("Panel", canvas);
        panel = panelNode->AddComponent<engine::Animator>();
        text = scene->CreateNode("Text", panelNode)->AddComponent<engine::Text>();
        text->text = "before";
        prompt->textAnimator = engine::Ref<engine::Animator>(panel);
        prompt->text = engine::Ref<engine::Text>(text);
        Build();
        Frames(1);
    }
};

TEST_F(PromptsTest, ShowsTheMoveAhead) {
    const char* texts[] = {"Auto Jump",     "Auto Roll",  "Auto Jump Over", "Auto Vault",
                           "Auto Wall Run", "Auto Climb", "Wall Jump"};
    for (int n = 0; n < 7; ++n) {
        prompt->tutorialNo = n;
        prompt->OnTriggerEnter(BodyOf(*player));
        EXPECT_EQ(text->text, texts[n]);
        // Counts add up over the loop because the panel is never reset: the first entry gives 1
        // and the seventh gives 7. Entering again without leaving must therefore fire again.
        EXPECT_EQ(panel->TriggerCount("SlideIn"), n + 1);
    }
    prompt->OnTriggerExit(BodyOf(*player));
    EXPECT_EQ(panel->TriggerCount("SlideOut"), 1);
}

TEST_F(PromptsTest, AnUnknownNumberSlidesInWithTheOldText) {
    // The texts run from 0 to 6, so 7 is the first number without one.
    prompt->tutorialNo = 7;
    prompt->OnTriggerEnter(BodyOf(*player));
    EXPECT_EQ(panel->TriggerCount("SlideIn"), 1);
    EXPECT_EQ(text->text, "before");
}

TEST_F(PromptsTest, RivalsSeeNothing) {
    prompt->OnTriggerEnter(BodyOf(*rival));
    prompt->OnTriggerExit(BodyOf(*rival));
    EXPECT_EQ(panel->TriggerCount("SlideIn"), 0);
    EXPECT_EQ(panel->TriggerCount("SlideOut"), 0);
    EXPECT_EQ(text->text, "before");
}

TEST(MovingTexture, ScrollsOncePerFrameWhateverTheFrameRate) {
    for (float fps : {30.0f, 60.0f}) {
        engine::Engine engine;
        engine.log.echo = false;
        engine::Scene& scene = engine.NewScene();
        engine::Node* strip = scene.CreateNode("Strip");
        auto* look = strip->AddComponent<engine::MeshRenderer>();
        engine::Node* twin = scene.CreateNode("Twin");
        auto* twinLook = twin->AddComponent<engine::MeshRenderer>();
        strip->AddComponent<MovingTexture>()->moveDirection = {0, 0.01f};
        for (int i = 0; i < static_cast<int>(fps); ++i) engine.Tick(1.0f / fps);  // one second
        // The step is added per frame and not scaled by time: 30 frames give 0.3 and 60 give 0.6.
        // A scroll scaled by frame time would fail here.
        EXPECT_NEAR(look->material().GetTextureOffset("_BaseMap").y, 0.01f * fps, 1e-4f);
        // The twin has no mover, so its zero offset shows that the scroll stays on the strip's own
        // material.
        EXPECT_EQ(twinLook->material().GetTextureOffset("_BaseMap"), glm::vec2(0));
    }
}

}  // namespace
}  // namespace game::testing
