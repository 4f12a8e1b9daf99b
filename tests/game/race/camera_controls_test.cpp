/*
 * Checks that the follow camera keeps a fixed offset from the runner, glides after it when it
 * jumps away, and comes to rest on it. SetUp puts the camera at the same offset that Target() adds
 * to the runner, so the fixture tests measure against one point. The last test calls the smoothing
 * function directly, without a scene.
 */
#include "game/race/camera_controls.h"

#include "game/common/smooth_damp.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

class CameraControlsTest : public RaceFixture {
  protected:
    PlayerScript* player = nullptr;
    CameraControls* camera = nullptr;
    const glm::vec3 offset{0, 3, -6};

    void SetUp() override {
        RaceFixture::SetUp();
        Floor();
        player = MakePlayer();
        // Holding the runner keeps Target() still, so distance left over comes from the camera
        // alone.
        player->canMove = false;
        engine::Node* cam = scene->CreateNode("Camera");
        cam->SetPosition(player->node().position() + offset);
        camera = cam->AddComponent<CameraControls>();
        camera->player = player;
        // The camera takes its offset in this frame, so its position and player have to be set
        // before it.
        Frames(1);
    }
    glm::vec3 Target() const { return player->node().position() + offset; }
};

TEST_F(CameraControlsTest, TakesItsOffsetAtSceneStart) {
    EXPECT_NEAR(glm::distance(camera->offset, offset), 0, 1e-4f);
}

TEST_F(CameraControlsTest, ConvergesOnAStillRunnerAndStops) {
    camera->node().SetPosition(Target() + glm::vec3(1, -1, 2));
    Seconds(3);
    EXPECT_NEAR(glm::distance(camera->node().position(), Target()), 0, 1e-3f);
    EXPECT_NEAR(glm::length(camera->velocity), 0, 1e-2f);
}

TEST_F(CameraControlsTest, GlidesAfterATeleportedRunner) {
    player->node().Translate({0, 0, -15});  // put back at a checkpoint
    Frames(1);
    const float left = glm::distance(camera->node().position(), Target());
    EXPECT_GT(left, 12) << "no jump in one step";
    Seconds(1.0f);  // five smoothing times
    EXPECT_LT(glm::distance(camera->node().position(), Target()), 0.5f);
    // The runner went towards negative z, so the camera closes in from larger z and overshooting
    // would show as a smaller z than the target's.
    EXPECT_GE(camera->node().position().z, Target().z - 1e-3f) << "no overshoot";
}

TEST(SmoothDamp, ATinySmoothingTimeSitsOnTheTarget) {
    glm::vec3 v{0};
    glm::vec3 p = SmoothDamp({0, 0, 0}, {3, 1, 2}, v, 1e-6f, 0.02f);
    EXPECT_NEAR(glm::distance(p, glm::vec3(3, 1, 2)), 0, 1e-3f);
}

}  // namespace
}  // namespace game::test
