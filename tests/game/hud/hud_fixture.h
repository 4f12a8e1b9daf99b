/*
 * Creates and wires the interface, then takes a race to its results through the same calls the
 * game's interface offers. SetUp stops short of Build, so a test can still add components before
 * it calls FinishRace, which builds the scene and opens the results. After that, FramesUntil and
 * UntilTheCountStarts step frames until a wanted state is reached. The small readers look at the
 * store, the meter, the animators and the ad counter, so tests can check effects without going
 * through labels.
 */
#pragma once
// The race interface built in code on the small course scene: the pre-race
// panel with UIManager, the in-race panel, the pause menu and pop-up, the
// results window with its controls, the coin counter and the coin burst (its
// emitter, the interface drawing and the coin flight), and the two ad
// controllers the interface asks for interstitials.
#include <functional>
#include <string>

#include "../course/course_fixture.h"
#include "coin_burst.h"
#include "engine/store/store.h"
#include "engine/ui/widget.h"
#include "game/hud/particle_control_script.h"
#include "game/hud/ui_manager.h"
#include "game/hud/ui_particle_system.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"

namespace game::testing {

// The pointers are null until SetUp has run, and the fixture never deletes what they point to.
struct HudFixture : CourseFixture {
    GameManager* race = nullptr;
    PlayerScript* player = nullptr;
    UIManager* hud = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node* pauseMenu = nullptr;
    engine::Node* popUp = nullptr;
    engine::Node* endWindow = nullptr;
    engine::ParticleSystem* coins = nullptr;
    ParticleControlScript* flight = nullptr;

    void SetUp() override {
        CourseFixture::SetUp();
        // SetUp runs for each test, so each one opens its own store, and it is in place before any
        // of the interface is created.
        engine.SetStore(engine::Store::Open(":memory:", engine.log));
        race = MakeRaceFlags();
        player = MakePlayer();
        race->player = engine::Ref<PlayerScript>(player);
        canvas = scene->CreateNode("HUD");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* panel = scene->CreateNode("PreRace", canvas);
        panel->AddComponent<engine::Animator>();
        hud = panel->AddComponent<UIManager>();
        hud->handUI = Node("Hand");
        hud->gameStartButton = Node("Start");
        hud->shopButton = Node("Shop");
        engine::Node* counter = scene->CreateNode("CoinCounter", canvas);
        // Equal anchors pin the counter to one corner of the canvas, and the negative offset below
        // brings it back inside by 150 and 60.
        counter->AddComponent<engine::Image>()->anchorMin = {1, 1};
        counter->GetComponent<engine::Image>()->anchorMax = {1, 1};
        counter->SetLocalPosition({-150, -60, 0});
        hud->coinCounter = engine::Ref<engine::Node>(counter);
        hud->coinInfo = Label("CoinText");
        hud->levelInfo = Label("Level");
        hud->playerPos = Label("Place");
        hud->popUpText = Label("PopUpText");
        hud->joystick = engine::Ref<engine::FloatingJoystick>(
            scene->CreateNode("Joystick", canvas)->AddComponent<engine::FloatingJoystick>());
        engine::Node* running = scene->CreateNode("InRace", canvas);
        hud->gameRunning = engine::Ref<engine::Animator>(running->AddComponent<engine::Animator>());
        pauseMenu = Window("PauseMenu");
        popUp = Window("PopUp");
        hud->pauseMenu = engine::Ref<engine::Node>(pauseMenu);
        hud->popUpMessageWindow = engine::Ref<engine::Node>(popUp);

        endWindow = Window("EndWindow");
        hud->endGameWindow = engine::Ref<engine::Node>(endWindow);
        hud->nextButton = engine::Ref<engine::Node>(scene->CreateNode("Next", endWindow));
        hud->retryButton = engine::Ref<engine::Node>(scene->CreateNode("Retry", endWindow));
        hud->infoTextWindow = engine::Ref<engine::Text>(
            scene->CreateNode("Info", endWindow)->AddComponent<engine::Text>());
        hud->endPlayerPosition = engine::Ref<engine::Text>(
            scene->CreateNode("EndPlace", endWindow)->AddComponent<engine::Text>());

        // The counter's image is the target the coins fly to, so the counter must have been
        // created before the burst.
        const CoinBurst burst =
            MakeCoinBurst(*scene, canvas, *counter->GetComponent<engine::Image>());
        coins = burst.coins;
        flight = burst.flight;
        hud->coinExplosion = engine::Ref<engine::ParticleSystem>(coins);
        hud->coinExplosionSettings = engine::Ref<ParticleControlScript>(flight);

        engine::Node* ads = scene->CreateNode("Ads");
        ads->AddComponent<AdsManager>();
        ads->AddComponent<AdManager1>();
    }

    // Needs the canvas to exist already, as do Label and Window, because each hangs its new node
    // under it.
    engine::Ref<engine::Node> Node(const std::string& name) {
        return engine::Ref<engine::Node>(scene->CreateNode(name, canvas));
    }
    engine::Ref<engine::Text> Label(const std::string& name) {
        return engine::Ref<engine::Text>(
            scene->CreateNode(name, canvas)->AddComponent<engine::Text>());
    }
    // The window is returned switched off, so a test that finds it active knows the interface
    // opened it. Its animator is what Fired reads later.
    engine::Node* Window(const std::string& name) {
        engine::Node* n = scene->CreateNode(name, canvas);
        n->AddComponent<engine::Animator>();
        n->SetActive(false);
        return n;
    }
    // The node must carry an Animator, as those from Window do. The count is a running total, not
    // a count since the last call.
    static int Fired(engine::Node* window, const char* trigger) {
        return window->GetComponent<engine::Animator>()->TriggerCount(trigger);
    }
    // The frame after the press lets the components that read input see it before the test checks
    // anything.
    void Escape() {
        engine.input.PressKey(engine::Key::Escape);
        Frames(1);
    }
    // Frames until `done` holds (at most `limit`); false if it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 60 * 20) {
        // The condition is tested before each frame, so one that already holds costs no frames. It
        // is called once more for the result, so it must be harmless to repeat. The default limit
        // is 1200 frames.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    DistanceMeter& PlayerMeter() const { return *player->node().GetComponent<DistanceMeter>(); }
    int Gold() { return engine.store().GetInt("Gold"); }
    int AdRequests() const { return AdsManager::instance->adCount; }

    // The race as far as the results: started, ended with the player's place.
    void FinishRace(int place) {
        // Build happens here, so extra nodes and components belong before this call.
        Build();
        Frames(1);
        hud->StartGamePressed();
        Frames(1);
        // The place is written straight into the meter instead of being won by running, which lets
        // a test pick any result.
        PlayerMeter().positionInRace = place;
        Frames(1);  // the place label follows
        // The race is ended by hand, without a finish flag being crossed, and the flag is set
        // before the results window is asked for.
        race->gameEnded = true;
        hud->EnableEndWindowUI();
    }
    // On to the first coin of the count.
    void UntilTheCountStarts() {
        // The first change in stored gold marks the start, so call this once the results are open
        // and before any gold has been counted. A failed ASSERT leaves only this helper; the
        // calling test carries on.
        const int before = Gold();
        ASSERT_TRUE(FramesUntil([&] { return Gold() != before; })) << "the count never started";
    }
};

}  // namespace game::testing
