#include "finish_line_race.h"
#include "game/course/distance_meter.h"
#include "game/course/end_flag.h"

namespace game::testing {
namespace {

TEST(PlaceLabel, OrdinalsFromThePlace) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"}, {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21th"}, {0, ""},    {-3, ""},
    };
    for (auto [place, label] : cases) EXPECT_EQ(PlaceLabel(place), label) << place;
}

struct StandingsTest : FinishLineRace {
    void SetUp() override {
        FinishLineRace::SetUp();
        Build();
    }
};

TEST_F(StandingsTest, RanksByDistanceBeforeAnyoneMoves) {
    EXPECT_EQ(hudPlace->text, "");
    Frames(1);
    EXPECT_EQ(flag->distanceFromtheEnd.size(), 3u);
    EXPECT_EQ(Meter(*near).positionInRace, 1);
    EXPECT_EQ(Meter(*player).positionInRace, 2);
    EXPECT_EQ(Meter(*far).positionInRace, 3);
    EXPECT_FLOAT_EQ(Meter(*near).distance,
                    glm::distance(glm::vec3(2, 1, 10), glm::vec3(0, 1, 100)));
    EXPECT_FLOAT_EQ(flag->distanceBeweenPlayerAtStart, 100);
    // The meter's label ran before the first standings update, with the place it starts with.
    EXPECT_EQ(hudPlace->text, "1st");
    Frames(1);
    EXPECT_EQ(hudPlace->text, "2nd");
}

TEST_F(StandingsTest, EqualDistancesKeepTheirLastOrder) {
    Frames(1);
    // The far rival draws level with the player, mirrored across the course: it stays behind.
    far->node().SetPosition({-0.0f, 1, 0});
    player->node().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(Meter(*player).positionInRace, 2);
    EXPECT_EQ(Meter(*far).positionInRace, 3);
    // Once ahead and then level again, the rival keeps the place it won.
    far->node().SetPosition({0, 1, 1});
    Frames(1);
    far->node().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(Meter(*far).positionInRace, 2);
    EXPECT_EQ(Meter(*player).positionInRace, 3);
}

TEST_F(StandingsTest, ARivalThatCrossesFirstHoldsFirstPlace) {
    race->gameStarted = true;
    // The rival crosses at the side of the course while the player, in the middle,
    // is nearer to the flag's centre: the rival still finishes first.
    near->node().SetPosition({4.5f, 1, 99.6f});
    player->node().SetPosition({0, 1, 97});
    Frames(1);
    EXPECT_EQ(Meter(*player).positionInRace, 1);
    flag->OnTriggerEnter(BodyOf(*near));
    EXPECT_EQ(flag->startPos, 1);
    EXPECT_FALSE(near->node().activeSelf());
    EXPECT_EQ(Meter(*near).positionInRace, 1);
    player->node().SetPosition({0, 1, 99});
    Frames(1);
    EXPECT_EQ(Meter(*near).positionInRace, 1);
    EXPECT_EQ(Meter(*player).positionInRace, 2);
    EXPECT_EQ(Meter(*far).positionInRace, 3);
    EXPECT_EQ(flag->distanceFromtheEnd.front().get(), &Meter(*near));

    engine.log.Clear();
    flag->OnTriggerEnter(BodyOf(*player));
    EXPECT_TRUE(race->gameEnded);
    EXPECT_FALSE(flag->node().activeSelf());
    EXPECT_EQ(engine.log.Count("race finished: place 2 of 3, time "), 1);
    // The standings are frozen: the far rival crossing now changes nothing.
    far->node().SetPosition({0, 1, 99});
    Frames(2);
    EXPECT_EQ(Meter(*far).positionInRace, 3);
    EXPECT_EQ(hudPlace->text, "2nd");
}

// A finished rival's node (and so its meter) goes off as it crosses; its
// label used to keep the place of the frame before, so two runners showed "2nd".
TEST_F(StandingsTest, AFinishedRivalShowsThePlaceItFinishedIn) {
    race->gameStarted = true;
    auto* nearPlace = scene->CreateNode("NearPlace")->AddComponent<engine::Text>();
    Meter(*near).playerPos = engine::Ref<engine::Text>(nearPlace);
    near->node().SetPosition({4.5f, 1, 99.6f});
    player->node().SetPosition({0, 1, 97});
    Frames(2);  // a label shows the place of the frame before
    ASSERT_EQ(nearPlace->text, "2nd");
    flag->OnTriggerEnter(BodyOf(*near));
    EXPECT_EQ(nearPlace->text, "1st");
    Frames(2);
    EXPECT_EQ(nearPlace->text, "1st");
    EXPECT_EQ(hudPlace->text, "2nd");
}

TEST_F(StandingsTest, ThePlayerCrossingAtTheSideStillFinishesAheadOfTheRivalsRacing) {
    race->gameStarted = true;
    near->node().SetPosition({0, 1, 97.5f});       // short of the line, in the middle
    player->node().SetPosition({4.5f, 1, 99.5f});  // on the line, at the side
    Frames(1);
    EXPECT_EQ(Meter(*near).positionInRace, 1) << "nearer the flag's centre";
    EXPECT_EQ(Meter(*player).positionInRace, 2);

    flag->OnTriggerEnter(BodyOf(*player));
    EXPECT_EQ(Meter(*player).positionInRace, 1);
    EXPECT_EQ(Meter(*near).positionInRace, 2);
    EXPECT_EQ(Meter(*far).positionInRace, 3);
    EXPECT_EQ(engine.log.Count("race finished: place 1 of 3, time "), 1);
    Frames(1);
    EXPECT_EQ(hudPlace->text, "1st");
}

TEST_F(StandingsTest, ARivalGetsANameFromTheList) {
    engine::Text* label = scene->CreateNode("Name", &near->node())->AddComponent<engine::Text>();
    label->text = "unnamed";
    Meter(*near).playerName = engine::Ref<engine::Text>(label);
    Meter(*near).playerNames = {"Kai"};
    engine::Text* own = scene->CreateNode("Name", &player->node())->AddComponent<engine::Text>();
    own->text = "You";
    Meter(*player).playerName = engine::Ref<engine::Text>(own);
    Meter(*player).playerNames = {"Kai"};
    Frames(1);
    EXPECT_EQ(label->text, "Kai");
    EXPECT_EQ(own->text, "You");
}

}  // namespace
}  // namespace game::testing
