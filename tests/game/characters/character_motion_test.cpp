// The characters in motion: the race's state machine reaches every move
// from the runner's parameters, cross-fades between clips, runs without
// sliding its feet, leaves the skeleton alone in headless runs, and the
// skinning formula the vertex shader uses puts vertices where they belong.
#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/gltf_model.h"
#include "engine/fx/skinned_mesh_renderer.h"
#include "game/common/anim_params.h"
#include "game/race/game_manager.h"
#include "tests/game/characters/character_fixture.h"

namespace game {
namespace {

// What the vertex shader does with a vertex: its joints' matrices blended by weight.
glm::vec3 Skin(const std::vector<glm::mat4>& joints, glm::u16vec4 j, glm::vec4 w, glm::vec3 p) {
    glm::mat4 m = joints[j.x] * w.x + joints[j.y] * w.y + joints[j.z] * w.z + joints[j.w] * w.w;
    return glm::vec3(m * glm::vec4(p, 1));
}

struct Motion : CharacterFixture {
    void SetUp() override {
        CharacterFixture::SetUp();
        engine.headless = false;  // these tests look at the poses a window would draw
        Spawn("Repairer");
        Frames(1);
    }
    float ModelScale() const { return GameManager::kModelScale; }
};

struct Step {
    const char* parameter;  // a bool, or a trigger when `value` is -1
    int value;
    const char* state;  // the state after a frame
};

struct Route {
    const char* name;
    std::vector<Step> steps;
};

class RaceStates : public Motion, public ::testing::WithParamInterface<Route> {};

TEST_P(RaceStates, AreReachedFromTheRunnersParameters) {
    EXPECT_EQ(animator->currentState(), "Idle");
    for (const Step& s : GetParam().steps) {
        if (s.value < 0)
            animator->SetTrigger(s.parameter);
        else
            animator->SetBool(s.parameter, s.value != 0);
        Frames(1);
        EXPECT_EQ(animator->currentState(), s.state) << "after " << s.parameter << " = " << s.value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RaceStates,
    ::testing::Values(
        Route{"RunOnceTheRaceStarts", {{"Grounded", 1, "Idle"}, {"CanRun", 1, "Run"}}},
        Route{"FallOffAnEdgeAndLand",
              {{"Grounded", 1, "Idle"},
               {"CanRun", 1, "Run"},
               {"Grounded", 0, "Fall"},
               {"Grounded", 1, "Run"}}},
        Route{"JumpThenFall", {{"Jump", -1, "Jump"}, {"Grounded", 0, "Jump"}}},
        Route{"HurdleRollAndVault",
              {{"JumpOverObstacles", -1, "JumpOverObstacles"},
               {"Slide", -1, "Slide"},
               {"Vault", -1, "Vault"}}},
        Route{"ClimbAWallAndLeaveItsTop",
              {{"FrontWall", 1, "Climb"}, {"Grounded", 0, "Climb"}, {"FrontWall", 0, "Fall"}}},
        Route{"WallRunOnTheLeft",
              {{"Grounded", 0, "Idle"}, {"Jump", -1, "Jump"}, {"LeftWall", 1, "Jump"}}},
        Route{"WallRunLeftAndRightFromAFall",
              {{"CanRun", 1, "Idle"},
               {"Grounded", 1, "Run"},
               {"Grounded", 0, "Fall"},
               {"LeftWall", 1, "WallRunLeft"},
               {"LeftWall", 0, "Fall"},
               {"RightWall", 1, "WallRunRight"},
               {"Grounded", 1, "Run"}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Motion, AJumpEndsInTheFallAndTheGroundEndsTheFall) {
    animator->SetBool(anim::kCanRun, true);
    animator->SetTrigger(anim::kJump);
    animator->SetBool(anim::kGrounded, false);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Jump");
    Frames(40);  // the clip's 0.5 s at playback speed 1
    EXPECT_EQ(animator->currentState(), "Fall");
    animator->SetBool(anim::kGrounded, true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(Motion, TransitionsCrossFadeFromOnePoseToTheNext) {
    engine::Node* arm = Joint("upper_arm.R");
    Frames(30);
    glm::quat idle = arm->localRotation();
    animator->SetBool(anim::kGrounded, true);
    animator->SetBool(anim::kCanRun, true);
    Frames(1);
    ASSERT_EQ(animator->currentState(), "Run");
    EXPECT_TRUE(animator->fading());
    glm::quat early = arm->localRotation();
    Frames(30);
    EXPECT_FALSE(animator->fading()) << "the fade is over within its 0.2 s";
    // The first frame of the fade is still close to the idle pose, far from the run's swing.
    float fromIdle = glm::angle(glm::normalize(glm::inverse(idle) * early));
    EXPECT_LT(fromIdle, glm::radians(15.0f));
}

TEST_F(Motion, TheRunsPlantedFootMovesBackAtTheRunnersSpeed) {
    // The runner's forward speed as the runner prefab sets it, in model units.
    std::ifstream in(VAULTLINE_ASSETS "/prefabs/runner.json");
    auto prefab = nlohmann::json::parse(in);
    float speed = 0;
    for (const auto& c : prefab["nodes"][0]["components"])
        if (c["type"] == "PlayerScript") speed = c["forwardMoveSpeed"];
    ASSERT_GT(speed, 0);
    const float expected = speed / ModelScale();

    animator->speed = 1;
    animator->SetBool(anim::kGrounded, true);
    animator->SetBool(anim::kCanRun, true);
    animator->startState = "Run";
    animator->SetController("animation/runner.json");
    engine::Node* foot = Joint("foot.R");
    const float dt = 1.0f / 240;
    std::vector<glm::vec3> path;
    for (int i = 0; i < 240; ++i) {
        Frames(1, dt);
        path.push_back(model->InverseTransformPoint(foot->position()));
    }
    float lowest = 1e9f;
    for (const glm::vec3& p : path) lowest = std::min(lowest, p.y);
    // While the ankle is at its lowest the foot is planted: it must move back
    // (along -Z) as fast as the runner moves forward, and not sink or lift.
    int planted = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i].y > lowest + 0.01f || path[i - 1].y > lowest + 0.01f) continue;
        float vz = (path[i].z - path[i - 1].z) / dt;
        EXPECT_NEAR(vz, -expected, expected * 0.08f) << "sample " << i;
        ++planted;
    }
    EXPECT_GE(planted, 20) << "the foot stays on the ground for a while each stride";
    EXPECT_NEAR(lowest, 0.2f, 0.05f) << "the sole meets the ground (the ankle is 0.2 above it)";
}

TEST_F(Motion, HeadlessRunsLeaveTheSkeletonInItsRestPose) {
    engine.headless = true;
    Spawn("Repairer");
    engine::Node* arm = Joint("upper_arm.R");
    glm::quat rest = arm->localRotation();
    animator->SetBool(anim::kCanRun, true);
    animator->SetBool(anim::kGrounded, true);
    Frames(30);
    EXPECT_EQ(animator->currentState(), "Run") << "the state machine runs";
    EXPECT_EQ(arm->localRotation(), rest) << "but nothing poses the joints";
}

TEST_F(Motion, SkinningFollowsTheJointsOfAKnownPose) {
    engine.headless = true;  // a fresh copy in its bind pose
    Spawn("Repairer");
    auto* body = model->Find("body")->GetComponent<engine::SkinnedMeshRenderer>();
    // The game keeps the model without its vertices: read them as the renderer does.
    std::string error;
    auto read = engine::LoadGltfModel(body->asset()->file, error);
    ASSERT_TRUE(read) << error;
    const engine::ModelAsset& asset = *read;
    // The model where a race puts it: shifted, turned and scaled.
    model->SetLocalPosition({3, 1, -2});
    model->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    model->SetLocalScale(glm::vec3(ModelScale()));

    // In the bind pose every vertex sits where the file has it, carried by the model's transform.
    std::vector<glm::mat4> joints;
    ASSERT_TRUE(body->JointMatrices(joints));
    const engine::ModelPrimitive& part = asset.meshes[0].primitives[0];
    glm::mat4 placed = model->localToWorld();
    for (size_t i = 0; i < part.positions.size(); i += 97) {
        glm::vec3 got = Skin(joints, part.joints[i], part.weights[i], part.positions[i]);
        glm::vec3 want(placed * glm::vec4(part.positions[i], 1));
        ASSERT_LT(glm::distance(got, want), 1e-3f) << "vertex " << i;
    }

    // Turn the right forearm half round its elbow: a vertex bound wholly to
    // the hand keeps its distance to the elbow and swings to the far side.
    engine::Node* elbow = Joint("lower_arm.R");
    size_t handIndex = 0;
    int handJoint = -1;
    const auto& skin = asset.skins[0];
    for (size_t j = 0; j < skin.joints.size(); ++j)
        if (asset.nodes[static_cast<size_t>(skin.joints[j])].name == "hand.R")
            handJoint = static_cast<int>(j);
    const engine::ModelPrimitive* handPart = nullptr;
    for (const auto& p : asset.meshes[0].primitives)
        for (size_t i = 0; i < p.positions.size() && !handPart; ++i)
            if (p.joints[i].x == handJoint && p.weights[i].x > 0.999f) {
                handPart = &p;
                handIndex = i;
            }
    ASSERT_TRUE(handPart) << "the hand is a rigid part";
    glm::vec3 before = Skin(joints, handPart->joints[handIndex], handPart->weights[handIndex],
                            handPart->positions[handIndex]);
    glm::vec3 pivot = elbow->position();
    glm::vec3 axis = glm::normalize(elbow->rotation() * glm::vec3(1, 0, 0));
    elbow->SetRotation(glm::angleAxis(glm::radians(180.0f), axis) * elbow->rotation());
    ASSERT_TRUE(body->JointMatrices(joints));
    glm::vec3 after = Skin(joints, handPart->joints[handIndex], handPart->weights[handIndex],
                           handPart->positions[handIndex]);
    glm::vec3 expected = pivot + glm::angleAxis(glm::radians(180.0f), axis) * (before - pivot);
    EXPECT_LT(glm::distance(after, expected), 1e-3f);
    EXPECT_GT(glm::distance(after, before), 0.1f) << "the hand moved";
}

}  // namespace
}  // namespace game
