// The tick of the results count: one tick each time the counted gold goes up,
// no closer together than the tick's interval, and none for the gold the
// counter shows before the count or after it.
#include "game/hud/coin_tick.h"

#include <filesystem>
#include <vector>

#include "engine/audio/null_mixer.h"
#include "hud_fixture.h"

namespace game::testing {
namespace {

struct RateCase {
    const char* name;
    float frameTime;
    int framesPerTick;  // a coin a frame: the count's rises a tick stands for
};

class CoinTickCount : public HudFixture, public ::testing::WithParamInterface<RateCase> {
  protected:
    engine::ClipId clip = 0;
    CoinTick* tick = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        engine::Node& label = hud->coinInfo->node();
        label.AddComponent<engine::AudioSource>()->clip = "sounds/coin_tick.wav";
        tick = label.AddComponent<CoinTick>();
        clip = engine.mixer().LoadClip(
            (std::filesystem::path(engine.assetRoot) / "sounds/coin_tick.wav").string());
    }
    int Ticks() { return dynamic_cast<const engine::NullMixer&>(engine.mixer()).PlayCount(clip); }
};

TEST_P(CoinTickCount, TicksAsTheGoldGoesUpAtMostEveryInterval) {
    const RateCase& c = GetParam();
    engine.store().SetInt("Gold", 480);
    FinishRace(1);
    ASSERT_TRUE(FramesUntil([&] { return hud->coinCounter->activeSelf(); }));
    EXPECT_EQ(Ticks(), 0) << "the gold shown before the race and before the count is no rise";

    std::vector<double> at;  // when each tick sounded
    for (int f = 0; f < 60 * 20 && !hud->rewardCounted(); ++f) {
        const int before = Ticks();
        Frames(1, c.frameTime);
        if (Ticks() > before) at.push_back(engine.clock.time);
    }
    ASSERT_TRUE(hud->rewardCounted());
    const int reward = hud->goldEarned;
    ASSERT_FALSE(at.empty());
    // Evenly spaced, as counting is: never closer than the interval, never
    // further apart than the interval and one frame.
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], tick->minInterval - 1e-3) << "tick " << i;
        EXPECT_LE(at[i] - at[i - 1], tick->minInterval + c.frameTime + 1e-3) << "tick " << i;
    }
    EXPECT_EQ(static_cast<int>(at.size()), (reward + c.framesPerTick - 1) / c.framesPerTick);

    Frames(120, c.frameTime);
    hud->AddGold(0);  // the counter rewritten with the same number
    Frames(2, c.frameTime);
    EXPECT_EQ(Ticks(), static_cast<int>(at.size())) << "nothing ticks once the count is over";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CoinTickCount,
                         ::testing::Values(RateCase{"SixtyFramesASecond", 1.0f / 60, 5},
                                           RateCase{"TwentyFramesASecond", 1.0f / 20, 2},
                                           RateCase{"TenFramesASecond", 1.0f / 10, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::testing
