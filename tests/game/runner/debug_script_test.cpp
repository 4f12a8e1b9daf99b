#include "game/runner/debug_script.h"

#include "engine/physics/rigidbody.h"
#include "engine/ui/widget.h"
#include "tests/game/course/course_fixture.h"

namespace game::testing {
namespace {

// The label is the text on the script's own node, whatever the scene set.
TEST_F(CourseFixture, DebugScriptWritesTheRunnersNamesIntoTheLabelOnItsNode) {
    PlayerScript* player = MakePlayer();
    engine::Node* node = scene->CreateNode("Debug");
    auto* label = node->AddComponent<engine::Text>();
    auto* debug = node->AddComponent<DebugScript>();
    Build();
    Frames(1);
    EXPECT_EQ(debug->debugText.get(), label);
    EXPECT_EQ(label->text, player->playerBody->name + " " + player->playerAnimator->node().name +
                               " " + player->playerRigidbody->node().name);
}

}  // namespace
}  // namespace game::testing
