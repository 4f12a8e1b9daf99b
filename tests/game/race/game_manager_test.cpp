/*
 * Checks the race manager from the scene's first frame to the end of a race, on a small scene
 * built in code. Build lays out the runners, models and camera, and the frame it runs lets the
 * manager choose and attach the models, so a test sets the stored character and the random seed
 * before calling it. After that the tests call start, pause, resume and end themselves and read
 * the result mainly from the runners: their movement flag, animator speed and body constraints.
 * The tests also run the frames, so delays and decays can be checked between two steps.
 */
#include "game/race/game_manager.h"

#include <map>

#include "engine/fx/trail_renderer.h"
#include "engine/store/store.h"
#include "game/common/anim_params.h"
#include "game/course/distance_meter.h"
#include "game/menu/change_animator.h"
#include "game/race/camera_controls.h"
#include "game/sound/sound_manager.h"
#include "tests/game/common/race_fixture.h"

namespace game::test {
namespace {

using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;

// A scene as the race needs it: model templates, the runners' parent with the
// player's runner and three rivals, a camera and the race manager.
class GameManagerTest : public RaceFixture {
  protected:
    std::vector<std::shared_ptr<engine::Node>> templates;
    GameManager* gm = nullptr;
    PlayerScript* player = nullptr;
    std::vector<Enemy*> rivals;
    CameraControls* camera = nullptr;

    // A character model template kept outside the scene, as prefabs are.
    std::shared_ptr<engine::Node> Template(int i) {
        auto root = std::make_shared<engine::Node>("Model" + std::to_string(i));
        // Neither the position nor the rotation is a default, so a test can tell that the spawned
        // model keeps the one and has the other reset.
        root->SetLocalPosition({0, -0.9f, 0});
        root->SetLocalEuler({0, 30, 0});
        root->Attach(std::make_shared<engine::Animator>());
        auto presenter = std::make_shared<ChangeAnimator>();
        for (const char* hand : {"LeftHand", "RightHand"}) {
            auto h = std::make_shared<engine::Node>(hand);
            auto trail = std::make_shared<engine::TrailRenderer>();
            // Off to begin with, otherwise the test of the delayed switch-on would see no change.
            trail->SetEnabled(false);
            h->Attach(trail);
            h->SetParent(root.get(), false);
            (std::string(hand) == "LeftHand" ? presenter->leftHandTrail
                                             : presenter->rightHandTrail) = trail;
        }
        root->Attach(presenter);
        return root;
    }

    // Can run again in the same test only after templates and rivals are cleared, because both
    // lists are appended to. The manager's fields are filled after it is added but before the
    // frame at the end, which is where it uses them.
    void Build(int rivalCount = 3) {
        Floor();
        for (int i = 0; i < 17; ++i) templates.push_back(Template(i));
        engine::Node* runners = scene->CreateNode("Runners");
        player = MakePlayer({0, 0, 0}, runners);
        for (int i = 0; i < rivalCount; ++i)
            rivals.push_back(MakeRival({2.0f + i, 0, 0}, runners, "Rival"));
        engine::Node* cam = scene->CreateNode("Camera");
        cam->SetPosition({0, 4, -6});
        cam->AddComponent<engine::Animator>();
        camera = cam->AddComponent<CameraControls>();
        camera->player = player;
        engine::Node* g = scene->CreateNode("GameManager");
        gm = g->AddComponent<GameManager>();
        gm->allPlayersTransform = runners;
        gm->mainCamera = camera;
        for (auto& t : templates) gm->availableModels.push_back(engine::Ref<engine::Node>(t));
        Frames(1);
    }
};

TEST_F(GameManagerTest, SceneStartDressesAndHoldsEveryRunner) {
    engine.store().SetInt("ChoosenCharacter", 5);
    Build();
    ASSERT_EQ(gm->player.get(), player);
    EXPECT_FALSE(player->canMove);
    engine::Node* model = gm->spawnedModel.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Model5");
    EXPECT_EQ(model->parent(), &player->node());
    EXPECT_EQ(player->playerBody.get(), model);
    EXPECT_FLOAT_EQ(player->playerAnimator->speed, 1.2f);
    EXPECT_EQ(model->localScale(), glm::vec3(0.4f));
    // The template is turned by 30 degrees, so the identity here shows that the rotation was
    // reset.
    EXPECT_EQ(model->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(model->localPosition(), glm::vec3(0, -0.9f, 0));  // the template's own

    ASSERT_EQ(gm->enemies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gm->enemies[i].get(), rivals[i]) << "child order";
        EXPECT_FALSE(rivals[i]->canMove);
        ASSERT_TRUE(rivals[i]->playerBody);
        EXPECT_EQ(rivals[i]->playerBody->parent(), &rivals[i]->node());
        EXPECT_FLOAT_EQ(rivals[i]->playerAnimator->speed, 1.2f);
        EXPECT_EQ(rivals[i]->playerBody->localScale(), glm::vec3(0.4f));
    }
    // Provided empty with the scene, sized when the rival list is built.
    EXPECT_EQ(gm->enemiesAnimatorSpeed.size(), 3u);
}

TEST_F(GameManagerTest, StoredCharacterOutsideTheTableRacesAsCharacterZero) {
    // A missing key and a number past either end of the table all race as 0.
    for (int stored : {-1, 17, 1000}) {
        engine.store().SetInt("ChoosenCharacter", stored);
        // Without this the second round would hold 34 models. Index 17 would then be valid and
        // lead to another model called Model0, so the check would pass without the range being
        // tested.
        templates.clear();
        rivals.clear();
        scene = &engine.NewScene("Race", 2);
        Build(0);
        EXPECT_EQ(gm->spawnedModel->name, "Model0") << stored;
    }
}

TEST_F(GameManagerTest, MissingCharacterKeyRacesAsCharacterZero) {
    Build(0);
    EXPECT_EQ(gm->spawnedModel->name, "Model0");
}

TEST_F(GameManagerTest, OnlyThePlayersModelSwitchesItsTrailsOnAfterATenthOfASecond) {
    Build(1);
    auto* mine = gm->spawnedModel->GetComponent<ChangeAnimator>();
    auto* theirs = rivals[0]->playerBody->GetComponent<ChangeAnimator>();
    EXPECT_FALSE(mine->leftHandTrail->enabled());
    // The delay lies between the two steps: after 0.06 s the trails must still be off, after 0.12
    // s on. The frame Build has already run comes on top of both.
    Seconds(0.06f);
    EXPECT_FALSE(mine->rightHandTrail->enabled());
    Seconds(0.06f);
    EXPECT_TRUE(mine->leftHandTrail->enabled());
    EXPECT_TRUE(mine->rightHandTrail->enabled());
    EXPECT_FALSE(theirs->leftHandTrail->enabled());
}

// The player's character, the number of rivals and the seed of the race.
struct Costumes {
    int player, rivals;
    uint64_t seed;
};

class GameManagerCostumes : public GameManagerTest,
                            public ::testing::WithParamInterface<Costumes> {};

// No rival wears the player's character, and no character is worn twice before
// each of the other sixteen has been: with more rivals than that, each is worn
// as evenly as the numbers allow.
TEST_P(GameManagerCostumes, RivalsNeverWearThePlayersCharacterNorRepeatWhileOthersAreLeft) {
    const Costumes c = GetParam();
    engine.store().SetInt("ChoosenCharacter", c.player);
    engine.random.Seed(c.seed);
    Build(c.rivals);
    std::map<std::string, int> worn;
    for (Enemy* rival : rivals) ++worn[rival->playerBody->name];
    EXPECT_EQ(worn.count("Model" + std::to_string(c.player)), 0u);
    const int others = 16;
    // Rounds up: 3 rivals give (3 + 15) / 16 = 1, 16 give 31 / 16 = 1, and 40 give 55 / 16 = 3, so
    // with 40 no character may be worn more than three times.
    const int most = (c.rivals + others - 1) / others;
    EXPECT_EQ(worn.size(), static_cast<size_t>(std::min(c.rivals, others)));
    for (const auto& [name, times] : worn) EXPECT_LE(times, most) << name;
}

// The cases take in both ends of the table as the player's character (0 and 16), exactly as many
// rivals as there are other characters, and 40, where repeats can't be avoided.
INSTANTIATE_TEST_SUITE_P(Races, GameManagerCostumes,
                         ::testing::Values(Costumes{11, 3, 1}, Costumes{0, 7, 2},
                                           Costumes{16, 16, 3}, Costumes{5, 16, 4},
                                           Costumes{8, 40, 5}),
                         [](const ::testing::TestParamInfo<Costumes>& param) {
                             const Costumes& c = param.param;
                             return "Player" + std::to_string(c.player) + "With" +
                                    std::to_string(c.rivals) + "RivalsSeed" +
                                    std::to_string(c.seed);
                         });

// StartGame takes effect only while the race hasn't started. The second call is made with flags
// that a working start would set to true, so a repeat would show.
TEST_F(GameManagerTest, SecondStartGameChangesNothing) {
    Build();
    gm->StartGame();
    EXPECT_TRUE(gm->gameStarted);
    EXPECT_TRUE(player->canMove);
    EXPECT_TRUE(player->playerAnimator->GetBool(anim::kCanRun));
    for (auto* r : rivals) EXPECT_TRUE(r->canMove && r->playerAnimator->GetBool(anim::kCanRun));

    // Whatever changed since, a second start leaves it alone.
    player->canMove = false;
    player->playerAnimator->SetBool(anim::kCanRun, false);
    rivals[1]->canMove = false;
    gm->StartGame();
    EXPECT_FALSE(player->canMove);
    EXPECT_FALSE(player->playerAnimator->GetBool(anim::kCanRun));
    EXPECT_FALSE(rivals[1]->canMove);
}

TEST_F(GameManagerTest, PauseThenResumeGivesEachRunnerItsOwnSpeed) {
    Build();
    gm->StartGame();
    // Four different speeds, counting the player's 1.7: one shared or swapped value would be
    // noticed on resume.
    const float speeds[] = {1.2f, 1.9f, 2.6f};
    for (size_t i = 0; i < 3; ++i) rivals[i]->playerAnimator->speed = speeds[i];
    player->playerAnimator->speed = 1.7f;

    gm->PauseGame();
    EXPECT_TRUE(gm->gamePaused);
    // Pausing stores each speed before setting the animator to 0, and resuming gives it back to
    // the same runner.
    EXPECT_FLOAT_EQ(gm->playerAnimatorSpeed, 1.7f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(gm->enemiesAnimatorSpeed[i], speeds[i]);
        EXPECT_FLOAT_EQ(rivals[i]->playerAnimator->speed, 0);
        EXPECT_FALSE(rivals[i]->canMove);
        EXPECT_EQ(rivals[i]->playerRigidbody->constraints, FreezeAll);
    }
    EXPECT_FALSE(player->canMove);
    EXPECT_EQ(player->playerRigidbody->constraints, FreezeAll);
    const glm::vec3 held = player->node().position();
    Frames(10);
    EXPECT_NEAR(glm::distance(player->node().position(), held), 0, 1e-4f) << "frozen in place";

    gm->ResumeGame();
    EXPECT_FALSE(gm->gamePaused);
    EXPECT_FLOAT_EQ(player->playerAnimator->speed, 1.7f);
    EXPECT_TRUE(player->canMove);
    EXPECT_EQ(player->playerRigidbody->constraints, FreezeRotation);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rivals[i]->playerAnimator->speed, speeds[i]);
        EXPECT_TRUE(rivals[i]->canMove);
        EXPECT_EQ(rivals[i]->playerRigidbody->constraints, FreezeRotation);
    }
}

// The race's time, on the HUD, in the results and in the best times, is the
// time raced: a pause, however long, adds nothing to it.
TEST_F(GameManagerTest, TheRaceClockStandsStillWhilePausedAndStopsAtTheFinish) {
    // 1 + 0.5 + 0.5 seconds raced and 12 + 2 paused: before the finish the clock has to read about
    // 2 of the 16 seconds that pass.
    Build();
    gm->StartGame();
    Seconds(1);
    gm->PauseGame();
    const double beforePause = gm->RaceTime();
    EXPECT_NEAR(beforePause, 1.0, 0.02);
    Seconds(12);
    // Compared exactly, as a paused clock must not move at all; the sums of raced time get a
    // tolerance because they are made of whole frames.
    EXPECT_DOUBLE_EQ(gm->RaceTime(), beforePause) << "paused";
    gm->ResumeGame();
    Seconds(0.5f);
    gm->PauseGame();
    Seconds(2);
    gm->ResumeGame();
    Seconds(0.5f);
    EXPECT_NEAR(gm->RaceTime(), 2.0, 0.05) << "two pauses left out";
    gm->EndGame();
    const int64_t finished = gm->RaceMilliseconds();
    Seconds(2);
    EXPECT_EQ(gm->RaceMilliseconds(), finished);
}

// Stored speeds are matched to rivals by position in the list. An inactive rival keeps position 0,
// so 2.0 and 3.0 land in slots 1 and 2; once it is destroyed the others move up to 0 and 1, and
// their speeds must follow them.
TEST_F(GameManagerTest, SwitchedOffRivalKeepsItsSlotAndADestroyedOneGivesItUp) {
    Build();
    gm->StartGame();
    rivals[1]->playerAnimator->speed = 2.0f;
    rivals[2]->playerAnimator->speed = 3.0f;
    rivals[0]->node().SetActive(false);  // crossed the finish
    gm->PauseGame();
    EXPECT_FLOAT_EQ(gm->enemiesAnimatorSpeed[1], 2.0f);
    EXPECT_FLOAT_EQ(gm->enemiesAnimatorSpeed[2], 3.0f);
    gm->ResumeGame();

    scene->Destroy(&rivals[0]->node());
    Frames(1);
    gm->PauseGame();
    EXPECT_FLOAT_EQ(gm->enemiesAnimatorSpeed[0], 2.0f);
    EXPECT_FLOAT_EQ(gm->enemiesAnimatorSpeed[1], 3.0f);
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(rivals[1]->playerAnimator->speed, 2.0f);
    EXPECT_FLOAT_EQ(rivals[2]->playerAnimator->speed, 3.0f);
}

// A second pause stored the frozen playback speed (0) as the one to restore,
// so the player's animation stayed frozen after the resume; a resume before
// the start let every runner run.
TEST_F(GameManagerTest, ASecondPauseOrAResumeBeforeTheStartChangesNothing) {
    Build(1);
    gm->ResumeGame();
    EXPECT_FALSE(player->canMove);
    EXPECT_FALSE(rivals[0]->canMove);
    EXPECT_FALSE(gm->gamePaused);
    gm->StartGame();
    player->playerAnimator->speed = 1.5f;
    rivals[0]->playerAnimator->speed = 1.3f;
    gm->PauseGame();
    gm->PauseGame();
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(player->playerAnimator->speed, 1.5f);
    EXPECT_FLOAT_EQ(rivals[0]->playerAnimator->speed, 1.3f);
    EXPECT_TRUE(player->canMove);
}

// A pause needs a running race, but the end freezes everything whenever it comes.
TEST_F(GameManagerTest, EndingBeforeTheStartStillFreezesForGood) {
    Build(1);
    gm->PauseGame();
    EXPECT_FALSE(gm->gamePaused) << "nothing to pause before the start";
    gm->EndGame();
    // gamePaused is also true after the end, so on its own it doesn't tell a pause from a finish;
    // gameEnded does.
    EXPECT_TRUE(gm->gamePaused);
    EXPECT_EQ(rivals[0]->playerRigidbody->constraints, FreezeAll);
    gm->ResumeGame();
    EXPECT_FALSE(rivals[0]->canMove) << "ended is final";
}

// Paused, held at the start or finished, nothing moves the player's runner:
// not the keys, not the climb lift (a paused runner rose 2.5 units a second
// up a wall; keys slid a finished one 10 units).
TEST_F(GameManagerTest, NothingMovesARunnerThatIsHeldPausedOrFinished) {
    Build(0);
    Wall({0, 4, 4.5f}, {4, 8, 1});  // out of the jump probe's reach at the start line
    // Holds the steering for a second and compares the position before and after, then lets it go
    // so that the phases in between aren't steered. The label tells which of the three phases
    // failed.
    auto still = [&](const char* when) {
        const glm::vec3 at = player->node().position();
        engine.input.SetAxis("Horizontal", -1);  // keys held all the while
        Seconds(1);
        engine.input.SetAxis("Horizontal", 0);
        const glm::vec3 now = player->node().position();
        EXPECT_NEAR(now.x, at.x, 1e-4f) << when;
        EXPECT_NEAR(now.y, at.y, 1e-4f) << when;
        EXPECT_NEAR(now.z, at.z, 1e-4f) << when;
    };
    still("before the start");
    gm->StartGame();
    // canClimb turns false once the runner is on the wall. The loop gives it at most 200 frames to
    // get there, and the assertion tells a run that never reached the wall from a runner that
    // moved while held.
    for (int i = 0; i < 200 && player->canClimb; ++i) Frames(1);
    ASSERT_FALSE(player->canClimb) << "climbing";
    Seconds(0.1f);
    gm->PauseGame();
    still("paused mid-climb");
    gm->ResumeGame();
    Seconds(0.2f);
    gm->EndGame();
    still("finished");
}

// The end comes in two stages: EndGame sets the flags and stops control at once, and about a tenth
// of a second later the body turns kinematic, the confetti plays and the camera gets its trigger.
// The checks before and after the wait hold the two apart.
TEST_F(GameManagerTest, EndFreezesAtOnceThenStopsThePlayerForGood) {
    Build(1);
    player->confettiEffect = Emitter(*player, "Confetti");
    player->fallingConfetti = Emitter(*player, "FallingConfetti");
    player->speedEffect = Emitter(*player, "SpeedLines");
    gm->StartGame();
    Frames(5);
    gm->EndGame();
    gm->EndGame();  // a race ends once: the second crossing starts nothing more
    EXPECT_TRUE(gm->gameEnded);
    EXPECT_TRUE(gm->gamePaused);
    EXPECT_FALSE(player->canMove);
    EXPECT_EQ(gm->main.get(), player->speedEffect.get());
    EXPECT_FALSE(player->playerRigidbody->isKinematic);
    EXPECT_FALSE(player->confettiEffect->isPlaying());

    Seconds(0.12f);
    EXPECT_TRUE(player->playerRigidbody->isKinematic);
    EXPECT_TRUE(player->confettiEffect->isPlaying());
    EXPECT_TRUE(player->fallingConfetti->isPlaying());
    EXPECT_EQ(camera->node().GetComponent<engine::Animator>()->TriggerCount(anim::kEndGame), 1);
    EXPECT_TRUE(gm->gamePaused) << "ended is final";

    // Per-frame decays: 99 % of the smoothing, 99.5 % of the simulation speed.
    const float smoothing = camera->cameraSmoothing;
    const float sim = player->speedEffect->main.simulationSpeed;
    // Exactly one frame between reading and comparing. The decay is already running, so the
    // factors are checked against the values just read: a speed of 1 would become 0.995.
    Frames(1);
    EXPECT_NEAR(camera->cameraSmoothing, smoothing * 0.99f, 1e-6f);
    EXPECT_NEAR(player->speedEffect->main.simulationSpeed, sim * 0.995f, 1e-6f);
}

// Confetti celebrates a win: any other place ends the race without it.
TEST_F(GameManagerTest, ConfettiOnlyForAWin) {
    Build(1);
    auto* meter = player->node().AddComponent<DistanceMeter>();
    player->confettiEffect = Emitter(*player, "Confetti");
    player->fallingConfetti = Emitter(*player, "FallingConfetti");
    // The win comes last, and both emitters are stopped each time, so confetti left from an
    // earlier round can't count.
    for (int place : {2, 3, 1}) {
        meter->positionInRace = place;
        player->confettiEffect->Stop();
        player->fallingConfetti->Stop();
        // Runs the stopping sequence directly. EndGame acts once per race, so it could not go
        // through three places in one scene.
        gm->StartSequence(gm->StopPlayer());
        Seconds(0.12f);
        EXPECT_EQ(player->confettiEffect->isPlaying(), place == 1) << "place " << place;
        EXPECT_EQ(player->fallingConfetti->isPlaying(), place == 1) << "place " << place;
    }
}

TEST_F(GameManagerTest, RaceMusicAtSceneStartAndTheEndSoundAtTheEnd) {
    engine.assetRoot = VAULTLINE_ASSETS;
    engine::Node* n = scene->CreateNode("Sound Manager");
    // Kept off until the list is full, so that the sound manager wakes with its sources in place.
    n->SetActive(false);
    auto* sound = n->AddComponent<SoundManager>();
    // The order matters, because SoundManager::RaceMusic and SoundManager::EndSound are positions
    // in the list filled from it.
    const char* clips[] = {"sounds/menu_music.ogg", "sounds/race_music.ogg", "sounds/end_sound.ogg",
                           "sounds/click.wav", "sounds/boost.wav"};
    for (const char* clip : clips) {
        auto* source = scene->CreateNode(clip, n)->AddComponent<engine::AudioSource>();
        source->clip = clip;
        sound->audioSource.push_back(engine::Ref<engine::AudioSource>(source));
    }
    n->SetActive(true);
    Build(1);
    EXPECT_TRUE(sound->audioSource[SoundManager::RaceMusic]->isPlaying());
    EXPECT_FALSE(sound->audioSource[SoundManager::EndSound]->isPlaying());
    gm->StartGame();
    gm->EndGame();
    EXPECT_TRUE(sound->audioSource[SoundManager::EndSound]->isPlaying());
}

TEST_F(GameManagerTest, ANewcomerNeverTakesALiveManagersPlace) {
    Build(0);
    // Another manager with the same scene data, woken now.
    engine::Ref<engine::Node> runners = gm->allPlayersTransform;
    // Taken now, because the first manager is gone by the time the third one needs them.
    auto models = gm->availableModels;
    // Sets the fields while the node is off; switching it on wakes the manager with its data in
    // place, without a frame having to run.
    auto another = [&](const char* name) {
        engine::Node* n = scene->CreateNode(name);
        n->SetActive(false);
        auto* m = n->AddComponent<GameManager>();
        m->allPlayersTransform = runners;
        m->availableModels = models;
        n->SetActive(true);
        return m;
    };
    EXPECT_EQ(GameManager::Instance.get(), gm);
    another("Second");
    EXPECT_EQ(GameManager::Instance.get(), gm);
    scene->Destroy(&gm->node());
    Frames(1);
    // The place is claimed only on waking. The second manager woke while it was taken, so it stays
    // empty until the third one wakes.
    EXPECT_FALSE(GameManager::Instance) << "the second one does not step in later";
    GameManager* third = another("Third");
    EXPECT_EQ(GameManager::Instance.get(), third);
}

}  // namespace
}  // namespace game::test
