#include "engine/platform/desktop_ads.h"

#include "engine/core/type_registry.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

// What the game behind the card would see of this frame's input.
struct Probe : Component {
    int clicks = 0, escapes = 0;
    float axis = 0;
    void Click() { ++clicks; }
    void Update() override {
        if (engine().input.GetKeyDown(Key::Escape)) ++escapes;
        axis = engine().input.GetAxis("Horizontal");
    }
};

struct DesktopAdsTest : UiFixture {
    Probe* probe = nullptr;
    Button* button = nullptr;  // screen (430,245)-(530,295)
    FloatingJoystick* stick = nullptr;
    AdId ad = 0;

    void SetUp() override {
        engine.SetAds(MakeDesktopAds(engine.log));
        UiFixture::SetUp();
        engine.registry.Register<Probe>("Probe").op("Click", &Probe::Click);
        probe = scene->CreateNode("Probe")->AddComponent<Probe>();
        button = Add<Button>("Next", nullptr, {200, 100});
        button->onClick = {{Ref<Node>(&probe->node()), "Probe.Click"}};
        stick = Add<FloatingJoystick>("Stick", nullptr, {600, 400}, {0, 0}, {0, 0});  // bottom left
    }
    AdLayer& ads() { return engine.ads(); }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    // A loaded interstitial of the first network, shown now.
    void ShowCard() {
        ad = ads().first.CreateInterstitial("unit");
        ads().first.LoadAd(ad, {});
        Seconds(DesktopAds::kLoadSeconds + 0.1f);
        ASSERT_TRUE(ads().first.IsLoaded(ad));
        ads().first.Show(ad);
        ASSERT_TRUE(ads().covering());
    }
    void Click(glm::vec2 at) {
        Press(at);
        Release();
    }
};

TEST_F(DesktopAdsTest, LoadsTakeAMomentAndFailWithoutAnAdUnit) {
    AdId good = ads().first.CreateInterstitial("unit"), bad = ads().first.CreateInterstitial("");
    std::string failure;
    ads().first.events(bad)->failedToLoad.Subscribe(this,
                                                    [&](const std::string& m) { failure = m; });
    ads().first.LoadAd(good, {});
    ads().first.LoadAd(bad, {});
    Seconds(DesktopAds::kLoadSeconds - 0.2f);
    EXPECT_FALSE(ads().first.IsLoaded(good));
    Seconds(0.3f);
    EXPECT_TRUE(ads().first.IsLoaded(good));
    EXPECT_FALSE(ads().first.IsLoaded(bad));
    EXPECT_EQ(failure, FirstAdNetwork::kNoAdUnit);
}

TEST_F(DesktopAdsTest, NothingReachesTheGameBehindTheCard) {
    // A finger steering when the card comes up lets go of the stick.
    Press({100, 100}, 1);
    Drag({250, 100}, 1);
    ASSERT_GT(stick->Horizontal(), 0.1f);
    ShowCard();
    Frame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    EXPECT_FALSE(stick->active());
    Drag({300, 100}, 1);
    EXPECT_FALSE(stick->active());

    Click({480, 270});  // the button under the card
    engine.input.PressKey(Key::Escape);
    engine.input.PressKey(Key::Enter);  // a pad's A too
    Frame();
    engine.input.SetDeviceAxis(1, 0);  // keys, then a pad's stick
    Frame();
    EXPECT_FLOAT_EQ(probe->axis, 0);
    engine.input.SetDeviceAxis(0, -1);
    engine.input.stickScripted = true;
    engine.input.scriptedStick = 1;
    Frame();
    EXPECT_FLOAT_EQ(probe->axis, 0);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(probe->escapes, 0);
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(ads().covering());  // clicks before its delay do not close it
}

TEST_F(DesktopAdsTest, AClickClosesItAfterItsDelayAndNothingLeaksThrough) {
    ShowCard();
    int closed = 0;
    ads().first.events(ad)->closed.Subscribe(this, [&] { ++closed; });
    engine.input.SetDeviceAxis(1, 0);  // a key held down through the close
    Seconds(DesktopAds::kClosableAfter - 0.5f);
    Press({480, 270});
    EXPECT_TRUE(ads().covering());
    Release();
    Seconds(0.6f);
    EXPECT_TRUE(ads().overlay().closable());

    Press({480, 270});  // over the button: this press closes the card
    EXPECT_FALSE(ads().covering());
    Frame();
    EXPECT_EQ(closed, 1);
    Release();  // ...and its release does not reach the button
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_FLOAT_EQ(probe->axis, 0);  // the held key waits to be let go
    engine.input.SetDeviceAxis(0, 0);
    Frame();
    engine.input.SetDeviceAxis(1, 0);
    Frame();
    EXPECT_FLOAT_EQ(probe->axis, 1);
    Click({480, 270});  // the game has its input back
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(DesktopAdsTest, EscapeClosesItToo) {
    ShowCard();
    Seconds(DesktopAds::kClosableAfter + 0.1f);
    engine.input.PressKey(Key::Escape);
    Frame();
    EXPECT_FALSE(ads().covering());
    EXPECT_EQ(probe->escapes, 0);  // the key that closed it does not pause the game
    engine.input.PressKey(Key::Escape);
    Frame();
    EXPECT_EQ(probe->escapes, 1);
}

TEST_F(DesktopAdsTest, ItClosesByItself) {
    ShowCard();
    Seconds(DesktopAds::kClosesAfter - 0.2f);
    EXPECT_TRUE(ads().covering());
    Seconds(0.3f);
    EXPECT_FALSE(ads().covering());
    EXPECT_FALSE(ads().first.IsLoaded(ad));  // spent
}

TEST_F(DesktopAdsTest, ARewardedVideoRewardsAtItsEndThenCloses) {
    std::vector<std::string> events;
    RewardedVideoEvents& video = ads().first.rewardedVideo();
    video.opening.Subscribe(this, [&] { events.push_back("opening"); });
    video.started.Subscribe(this, [&] { events.push_back("started"); });
    video.rewarded.Subscribe(this, [&](const AdReward& r) {
        events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    video.closed.Subscribe(this, [&] { events.push_back("closed"); });
    ads().first.LoadRewardedVideo({}, "unit");
    Seconds(DesktopAds::kLoadSeconds + 0.1f);
    ads().first.ShowRewardedVideo();
    Seconds(DesktopAds::kVideoSeconds - 0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started"}));
    Click({480, 270});  // not closable while it plays
    EXPECT_TRUE(ads().covering());
    Seconds(0.3f);
    EXPECT_EQ(events.back(), "rewarded 10 coins");
    Click({480, 270});
    EXPECT_FALSE(ads().covering());
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(DesktopAdsTest, OneCardAtATime) {
    ShowCard();
    AdId other = ads().first.CreateInterstitial("unit");
    ads().first.LoadAd(other, {});
    Seconds(DesktopAds::kLoadSeconds + 0.1f);
    ads().first.Show(other);
    EXPECT_TRUE(ads().first.IsLoaded(other));  // not shown, so not spent
    EXPECT_TRUE(engine.log.Contains("ads: another ad is on screen; this one is not shown"));
}

TEST_F(DesktopAdsTest, ABannerTakesThePressesOnIt) {
    AdId banner = ads().first.CreateBanner("unit", AdPosition::Bottom);
    ads().first.LoadAd(banner, {});
    Seconds(DesktopAds::kLoadSeconds + 0.1f);
    ASSERT_TRUE(ads().overlay().bannerBottom);
    EXPECT_FALSE(ads().covering());
    Rect strip = BannerRect(AdPosition::Bottom, {960, 540});
    // The button moved under the banner: a press there is the banner's.
    button->anchorMin = button->anchorMax = {0.5f, 0};
    Click(strip.center());
    EXPECT_EQ(probe->clicks, 0);
    ads().first.Hide(banner);
    Frame();
    EXPECT_FALSE(ads().overlay().bannerBottom);
    Click(strip.center());
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(DesktopAdsTest, AScenePlacedWhileTheCardIsUpLoadsOnTime) {
    engine.assetRoot = VAULTLINE_FIXTURES;
    engine.buildList = {"scenes/headless_small.json"};
    ShowCard();
    auto load = engine.LoadSceneAsync(0);
    Frame();
    EXPECT_TRUE(load->isDone);  // the card does not hold the change up
    EXPECT_TRUE(ads().covering());
}

}  // namespace
}  // namespace ui_test
