#pragma once
// Three runners before a finish line 100 ahead: a rival nearer the flag than
// the player, one farther back, and the HUD's place label wired into the
// player's meter as the race HUD wires it. Build() is left to the test.
#include "course_fixture.h"
#include "engine/ui/widget.h"
#include "game/course/end_flag.h"

namespace game::testing {

struct FinishLineRace : CourseFixture {
    GameManager* race = nullptr;
    PlayerScript* player = nullptr;
    Enemy* near = nullptr;
    Enemy* far = nullptr;
    EndFlag* flag = nullptr;
    engine::Node* canvas = nullptr;
    engine::Text* hudPlace = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        race = MakeRaceFlags();
        player = MakePlayer({0, 1, 0});
        near = MakeRival("Near", {2, 1, 10});
        far = MakeRival("Far", {-2, 1, -5});
        flag = MakeVolume<EndFlag>("EndFlag", {0, 1, 100});
        flag->playerParent = engine::Ref<engine::Node>(runners);
        canvas = scene->CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        hudPlace = scene->CreateNode("Place", canvas)->AddComponent<engine::Text>();
        Meter(*player).playerPos = engine::Ref<engine::Text>(hudPlace);
    }

    static DistanceMeter& Meter(Runner& r) { return *r.node().GetComponent<DistanceMeter>(); }
};

}  // namespace game::testing
