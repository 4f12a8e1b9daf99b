// What the controllers ask of the networks: test devices, the ids and the key
// from the settings, the key's secrecy.
#include "engine/app/app_services.h"
#include "engine/core/type_registry.h"
#include "game/game_types.h"
#include "tests/game/services/ad_fixture.h"

namespace game::testing {
namespace {

struct TestDevicesTest : AdFixture, ::testing::WithParamInterface<bool> {};

// Runs with test ads on and off. When off, the expected list stays empty, so requests must name no
// device at all.
TEST_P(TestDevicesTest, OnlyInterstitialAndBannerRequestsNameThem) {
    bool testAds = GetParam();
    Build(testAds);
    // The banner is the one request that this test has to make itself.
    admob->RequestBanner();
    Frames(1);
    std::vector<std::string> expected;
    if (testAds) expected = {"SIMULATOR", engine.app().deviceUniqueIdentifier()};
    const engine::AdRequest* interstitial = ads().first.request(admob->interstitialView);
    const engine::AdRequest* banner = ads().first.request(AdManager1::bannerView);
    const engine::AdRequest* video = ads().first.rewardedVideoRequest();
    // The three pointers are dereferenced below, so a request that was never made has to end the
    // test here.
    ASSERT_TRUE(interstitial && banner && video);
    EXPECT_EQ(interstitial->testDevices, expected);
    EXPECT_EQ(banner->testDevices, expected);
    EXPECT_TRUE(video->testDevices.empty());

    // The same after a show, when the next interstitial is asked for.
    admob->ShowAdmobAds();
    // The view is read again from the controller, because the request fetched earlier belongs to
    // the interstitial shown before.
    EXPECT_EQ(ads().first.request(admob->interstitialView)->testDevices, expected);
}

INSTANTIATE_TEST_SUITE_P(Requests, TestDevicesTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "TestAds" : "Plain"; });

using AdSettingsTest = AdFixture;

TEST_F(AdSettingsTest, IdsComeFromTheSettingsWithTheTestUnitsAsDefaults) {
    // Only one id is set, which shows that each of the others falls back to its default by itself.
    engine.settings.Set("admob.interstitialID", "ca-app-pub-1/2");
    Build();
    EXPECT_EQ(admob->interstitialID, "ca-app-pub-1/2");
    EXPECT_EQ(admob->bannerID, AdManager1::kTestBannerID);
    EXPECT_EQ(admob->rewardVideoID, AdManager1::kTestRewardVideoID);
    EXPECT_EQ(admob->appID, "");
    // No frame has run yet, so the interstitial's request is made while the scene is being built.
    EXPECT_TRUE(engine.log.Contains("for ad unit ca-app-pub-1/2"));
}

TEST_F(AdSettingsTest, ThePlaceholderKeyLeavesTheSecondNetworkUninitialisedWithOneErrorLine) {
    Build();
    Frames(1);
    // Gathers the errors alone; comparing the whole list catches a repeated message as well as a
    // different one.
    std::vector<std::string> errors;
    for (const auto& l : engine.log.lines())
        if (l.level == engine::Log::Level::Error) errors.push_back(l.text);
    EXPECT_EQ(errors,
              (std::vector<std::string>{"ERROR: PLEASE UPDATE YOUR SDK KEY IN Assets/AdsManager"}));
    EXPECT_FALSE(ads().second.initialized());
}

TEST_F(AdSettingsTest, AnyOtherKeyGoesToTheNetworkAndNeverToTheLog) {
    engine.settings.Set("applovin.sdkKey", kKey);
    Build();
    Frames(2);
    EXPECT_TRUE(ads().second.initialized());
    // Everything the controllers can do, and every text the network sends back.
    applovin->ShowInterstitial();
    applovin->ShowBanner();
    applovin->PreloadOrShowRewardedInterstitial();
    // The preload has to arrive before the next call, which otherwise would not show the rewarded
    // ad.
    Frames(2);
    applovin->PreloadOrShowRewardedInterstitial();
    admob->RequestBanner();
    admob->ShowAdmobRewardVideo();
    Frames(3);
    // These two assertions prove that the calls above really ran through to their ends. Without
    // them a quiet log would pass the key check while showing nothing.
    ASSERT_TRUE(engine.log.Contains("Rewarded 10 Coins"));
    ASSERT_TRUE(engine.log.Contains("Showing banner ad"));
    for (const auto& l : engine.log.lines()) {
        EXPECT_EQ(l.level, engine::Log::Level::Info) << l.text;
        EXPECT_EQ(l.text.find(kKey), std::string::npos) << l.text;
        // A shortened key counts as a leak too, so its first 12 characters are searched for
        // separately.
        EXPECT_EQ(l.text.find(std::string_view(kKey).substr(0, 12)), std::string::npos) << l.text;
    }
}

// Only the placeholder draws the controller's own error. This key is passed on, and the refusal is
// logged by the ad layer.
TEST_F(AdSettingsTest, AnEmptyKeyIsHandedOnAndTheNetworkRefusesIt) {
    engine.settings.Set("applovin.sdkKey", "");
    Build();
    Frames(1);
    EXPECT_FALSE(engine.log.Contains("PLEASE UPDATE"));
    EXPECT_TRUE(engine.log.Contains("ads: second network: no SDK key; it stays uninitialised"));
}

TEST_F(AdSettingsTest, SceneFilesCannotHoldTheKeyOrTheIds) {
    engine::TypeRegistry registry;
    RegisterGameTypes(registry);
    // A null field means the name is not registered for the type, so a scene file has nothing to
    // set by that name.
    for (const char* field : {"appID", "bannerID", "interstitialID", "rewardVideoID"})
        EXPECT_EQ(registry.Find("AdManager1")->field(field), nullptr) << field;
    EXPECT_EQ(registry.Find("AdsManager")->field("SDK_KEY"), nullptr);
    // Lookups that succeed show that both types are registered with their members, so the nulls
    // above mean absent fields and not a broken registry.
    EXPECT_NE(registry.Find("AdManager1")->field("TestAds"), nullptr);
    EXPECT_NE(registry.Find("AdsManager")->operation("ShowInterstitial"), nullptr);
}

}  // namespace
}  // namespace game::testing
