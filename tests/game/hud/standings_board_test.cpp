// The standings panel keeps its rows in place order by moving them, gives the
// player's own row its place, hides the places until the start and hides the
// rows no runner uses.
#include "game/hud/standings_board.h"

#include "../course/finish_line_race.h"

namespace game::testing {
namespace {

struct StandingsBoardTest : FinishLineRace {
    static constexpr float kTop = -60, kRow = 50;
    StandingsBoard* board = nullptr;
    engine::Node* rows[4] = {};

    void SetUp() override {
        FinishLineRace::SetUp();
        engine::Node* standings = scene->CreateNode("Standings", canvas);
        board = standings->AddComponent<StandingsBoard>();
        board->rowHeight = kRow;
        // Rows in the scene's order: the player's first, one to spare.
        Runner* owners[] = {player, near, far, nullptr};
        for (int i = 0; i < 4; ++i) {
            rows[i] = scene->CreateNode("Row " + std::to_string(i), standings);
            rows[i]->AddComponent<engine::Image>();
            rows[i]->SetLocalPosition({0, kTop - kRow * static_cast<float>(i), 0});
            auto* name = scene->CreateNode("Name", rows[i])->AddComponent<engine::Text>();
            auto* place = scene->CreateNode("Place", rows[i])->AddComponent<engine::Text>();
            if (!owners[i]) continue;
            DistanceMeter& meter = Meter(*owners[i]);
            meter.playerName = engine::Ref<engine::Text>(name);
            // The player's meter keeps the HUD's label; its row's is the board's.
            if (owners[i] != player) meter.playerPos = engine::Ref<engine::Text>(place);
            meter.playerNames = {owners[i]->node().name};
        }
        board->playerPlace = Label(rows[0], "Place");
        Build();
    }

    static engine::Ref<engine::Text> Label(engine::Node* row, const char* name) {
        return engine::Ref<engine::Text>(row->Find(name)->GetComponent<engine::Text>());
    }
    // The slot a row sits in (0 at the top), once it has slid there.
    int Slot(engine::Node* row) const {
        return static_cast<int>(std::lround((kTop - row->localPosition().y) / kRow));
    }
    void Settle() { Frames(60); }
};

TEST_F(StandingsBoardTest, RowsFollowThePlacesAndShowNoPlaceBeforeTheStart) {
    Settle();
    // Nearest the flag first; the spare row is hidden.
    EXPECT_EQ(Slot(rows[1]), 0);  // near
    EXPECT_EQ(Slot(rows[0]), 1);  // the player
    EXPECT_EQ(Slot(rows[2]), 2);  // far
    EXPECT_FALSE(rows[3]->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(rows[i]->Find("Place")->activeSelf()) << i;

    race->gameStarted = true;
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rows[i]->Find("Place")->activeSelf()) << i;
    EXPECT_EQ(Label(rows[0], "Place")->text, "2nd");  // the player's row, placed by the board
    EXPECT_EQ(Label(rows[1], "Place")->text, "1st");
    EXPECT_EQ(hudPlace->text, "2nd");

    // The far rival passes everyone: its row slides to the top, the others down one.
    far->node().SetPosition({-2, 1, 50});
    Frames(2);
    EXPECT_LT(rows[2]->localPosition().y, kTop);  // on its way, not there at once
    Settle();
    EXPECT_EQ(Slot(rows[2]), 0);
    EXPECT_EQ(Slot(rows[1]), 1);
    EXPECT_EQ(Slot(rows[0]), 2);
    EXPECT_EQ(Label(rows[0], "Place")->text, "3rd");
    EXPECT_EQ(Label(rows[2], "Place")->text, "1st");
}

TEST_F(StandingsBoardTest, AFinishedRivalKeepsItsRowAtTheTop) {
    race->gameStarted = true;
    Frames(1);
    flag->OnTriggerEnter(BodyOf(*far));  // the last runner crosses first
    player->node().SetPosition({0, 1, 60});
    Settle();
    EXPECT_EQ(Slot(rows[2]), 0);
    EXPECT_EQ(Label(rows[2], "Place")->text, "1st");
    EXPECT_TRUE(rows[2]->activeSelf());  // the runner has left the course, its row stays
    EXPECT_EQ(Slot(rows[0]), 1);
    EXPECT_EQ(Label(rows[0], "Place")->text, "2nd");
}

}  // namespace
}  // namespace game::testing
