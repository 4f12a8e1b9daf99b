// What the controllers make of the networks' events: the second network's
// event texts, and the first network's rewarded-video events.
#include "tests/game/services/ad_fixture.h"

namespace game::testing {
namespace {

using AdEventTest = AdFixture;

// One text handed to the controller and the log it should leave. The name becomes part of the
// test's name, so it has to be unique within the list and made of letters, digits or underscores.
struct RewardCase {
    const char* name;
    const char* ev;
    const char* rewardLine;  // the line after the event text, or null: only logged
};

struct RewardEventTest : AdFixture, ::testing::WithParamInterface<RewardCase> {};

// The text goes straight to the controller's handler with no frame run, so nothing but the handler
// can add to the log. Comparing the whole list means that an extra line fails as surely as a
// missing one.
TEST_P(RewardEventTest, LogsTheTextAndAnApprovedRewardOnly) {
    Build();
    // Build already logs the first requests, which would otherwise stand in front of the handler's
    // lines.
    engine.log.Clear();
    applovin->onAppLovinEventReceived(GetParam().ev);
    std::vector<std::string> lines;
    for (const auto& l : engine.log.lines()) lines.push_back(l.text);
    std::vector<std::string> expected{GetParam().ev};
    if (GetParam().rewardLine) expected.push_back(GetParam().rewardLine);
    EXPECT_EQ(lines, expected);
}

// An approved reward needs the marker as the first field, an amount that is a number to its last
// character, and a third field. "REWARDAPPROVEDINFO|2.5|Gems|x" gives 2.5 and Gems, and the fourth
// field is ignored. An empty name still counts as a field, hence the trailing space in "Rewarded 3
// ". "10x" and "nan" have their own cases because common number parsers accept the first in part
// and the second in full.
INSTANTIATE_TEST_SUITE_P(
    Texts, RewardEventTest,
    ::testing::Values(RewardCase{"Approved", "REWARDAPPROVEDINFO|10|Coins", "Rewarded 10 Coins"},
                      RewardCase{"FractionalAmountExtraField", "REWARDAPPROVEDINFO|2.5|Gems|x",
                                 "Rewarded 2.5 Gems"},
                      RewardCase{"EmptyName", "REWARDAPPROVEDINFO|3|", "Rewarded 3 "},
                      RewardCase{"BareMarker", "REWARDAPPROVEDINFO", nullptr},
                      RewardCase{"TwoFields", "REWARDAPPROVEDINFO|10", nullptr},
                      RewardCase{"UnparsableAmount", "REWARDAPPROVEDINFO|ten|Coins", nullptr},
                      RewardCase{"AmountWithTrailingText", "REWARDAPPROVEDINFO|10x|Coins", nullptr},
                      RewardCase{"EmptyAmount", "REWARDAPPROVEDINFO||Coins", nullptr},
                      RewardCase{"NotANumber", "REWARDAPPROVEDINFO|nan|Coins", nullptr},
                      RewardCase{"MarkerNotFirst", "XREWARDAPPROVEDINFO|10|Coins", nullptr},
                      RewardCase{"Rejected", "REWARDREJECTED", nullptr},
                      RewardCase{"RewardedClosed", "HIDDENREWARDED", nullptr},
                      RewardCase{"Unrelated", "DISPLAYEDINTER", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// The flag before the event, the text, and the flag expected afterwards.
struct PreloadCase {
    const char* name;
    bool preloading;
    const char* ev;
    bool preloadingAfter;
};

struct PreloadFlagTest : AdFixture, ::testing::WithParamInterface<PreloadCase> {};

TEST_P(PreloadFlagTest, OnlyALoadResultClearsTheFlagAndOnlyWhileSet) {
    Build();
    // Written by hand rather than by a preload, so each case picks its starting value and no
    // network answer is under way.
    applovin->IsPreloadingRewardedVideo = GetParam().preloading;
    applovin->onAppLovinEventReceived(GetParam().ev);
    EXPECT_EQ(applovin->IsPreloadingRewardedVideo, GetParam().preloadingAfter);
    EXPECT_TRUE(engine.log.Contains(GetParam().ev));
}

// The text has to match exactly. "LOADEDINTER" begins with "LOADED" but reports an interstitial,
// so a prefix match would end the rewarded preload too early; case and a trailing space count as
// well.
INSTANTIATE_TEST_SUITE_P(
    Texts, PreloadFlagTest,
    ::testing::Values(PreloadCase{"Loaded", true, "LOADED", false},
                      PreloadCase{"LoadFailed", true, "LOADFAILED", false},
                      PreloadCase{"LoadedWhileNotPreloading", false, "LOADED", false},
                      PreloadCase{"InterstitialLoaded", true, "LOADEDINTER", true},
                      PreloadCase{"LowerCase", true, "loaded", true},
                      PreloadCase{"TrailingSpace", true, "LOADED ", true},
                      PreloadCase{"RewardText", true, "REWARDAPPROVEDINFO|10|Coins", true}),
    [](const auto& p) { return std::string(p.param.name); });

// One method does both jobs: the first call finds nothing loaded and preloads, the second finds
// the loaded ad and shows it. The frame between them is what delivers the load.
TEST_F(AdEventTest, ARewardedInterstitialIsPreloadedThenShown) {
    // Set before Build, so that the key is there whenever the controller reads it.
    engine.settings.Set("applovin.sdkKey", kKey);
    Build();
    Frames(1);
    applovin->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(engine.log.Contains("Preloading rewarded ad..."));
    EXPECT_TRUE(applovin->IsPreloadingRewardedVideo);
    Frames(1);  // "LOADED" arrives through the frame
    EXPECT_FALSE(applovin->IsPreloadingRewardedVideo);

    // From here on the log holds only what the show brings about, which lets the order of the
    // texts be compared exactly.
    engine.log.Clear();
    applovin->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(engine.log.Contains("Showing rewarded ad..."));
    Frames(2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It drops the "ads: " lines and keeps the controller's own lines and the event texts.
    std::vector<std::string> texts;
    for (const auto& l : engine.log.lines())
        if (l.text.rfind("ads: ", 0) != 0) texts.push_back(l.text);
    // After the show the network loads the next one: that "LOADED" is only logged.
    EXPECT_EQ(texts, (std::vector<std::string>{"Showing rewarded ad...", "DISPLAYEDREWARDED",
                                               "REWARDAPPROVEDINFO|10|Coins", "Rewarded 10 Coins",
                                               "HIDDENREWARDED", "LOADED"}));
    EXPECT_FALSE(applovin->IsPreloadingRewardedVideo);
}

// The settings keep their default key here. The refusal arrives a frame later as an event, and it
// ends the preload just as a successful load would.
TEST_F(AdEventTest, WithoutAKeyARewardedPreloadFailsAndClearsTheFlag) {
    Build();
    applovin->PreloadOrShowRewardedInterstitial();
    Frames(1);
    EXPECT_TRUE(engine.log.Contains("LOADFAILED"));
    EXPECT_FALSE(applovin->IsPreloadingRewardedVideo);
}

// Fires each event of the video by hand, so that each handler is seen alone, without the sequence
// a real show would produce.
TEST_F(AdEventTest, TheRewardedVideoEventsWriteTheirLines) {
    engine.settings.Set("admob.rewardVideoID", "");  // its load fails
    Build();
    Frames(1);  // scene start: handlers subscribed, the video requested
    // A load completes on the frame after its request, so the failure message needs this second
    // frame.
    Frames(1);
    EXPECT_TRUE(engine.log.Contains(
        "HandleRewardBasedVideoFailedToLoad event received with message: No ad unit id"));
    // Asserted rather than expected, because the pointer is dereferenced next.
    ASSERT_EQ(admob->rewardBasedVideoAd, &ads().first.rewardedVideo());

    engine::RewardedVideoEvents& video = *admob->rewardBasedVideoAd;
    // Each entry pairs an action with the one line it should log. The lambdas hold the video by
    // reference and are used only inside this test.
    const std::pair<std::function<void()>, const char*> events[] = {
        {[&] { video.loaded.Fire(); }, "HandleRewardBasedVideoLoaded event received"},
        {[&] { video.opening.Fire(); }, "HandleRewardBasedVideoOpened event received"},
        {[&] { video.started.Fire(); }, "HandleRewardBasedVideoStarted event received"},
        {[&] {
             // The reward's name and amount do not show up in the line this handler writes.
             video.rewarded.Fire({"coins", 10});
         },
         "The ad was shown successfully"},
        {[&] { video.leavingApplication.Fire(); },
         "HandleRewardBasedVideoLeftApplication event received"},
    };
    for (const auto& [fire, line] : events) {
        engine.log.Clear();
        fire();
        // Exactly one line shows that the handler is subscribed once; a second subscription would
        // write it twice. The assertion also guards the index below.
        ASSERT_EQ(engine.log.lines().size(), 1u) << line;
        EXPECT_EQ(engine.log.lines()[0].text, line);
    }
    // Closed asks for the next video first.
    engine.log.Clear();
    // Closing logs two lines, and their order is part of the check: the handler makes the new
    // request before it writes its own line.
    video.closed.Fire();
    ASSERT_EQ(engine.log.lines().size(), 2u);
    EXPECT_EQ(engine.log.lines()[0].text.rfind("ads: first network rewarded video requested", 0),
              0u);
    EXPECT_EQ(engine.log.lines()[1].text, "HandleRewardBasedVideoClosed event received");
}

TEST_F(AdEventTest, AShownRewardedVideoRewardsClosesAndIsRequestedAgain) {
    Build();
    // The first frame requests the video and the second completes its load, without which there
    // would be nothing to show.
    Frames(2);
    ASSERT_TRUE(ads().first.IsRewardedVideoLoaded());
    admob->ShowAdmobRewardVideo();
    // The reward and the closing both arrive within this one frame.
    Frames(1);
    EXPECT_TRUE(engine.log.Contains("The ad was shown successfully"));
    EXPECT_EQ(Logged("HandleRewardBasedVideoClosed event received"), 1);
    Frames(1);
    EXPECT_TRUE(ads().first.IsRewardedVideoLoaded());
    // The log is not cleared in this test, so the count covers the load after the scene start and
    // the one requested on closing.
    EXPECT_EQ(Logged("HandleRewardBasedVideoLoaded event received"), 2);
}

TEST_F(AdEventTest, TheUnsubscribedAdHandlersWriteTheirLines) {
    Build();
    engine.log.Clear();
    // Called directly, since no event leads to these handlers.
    admob->HandleOnAdLoaded();
    admob->HandleOnAdFailedToLoad("No fill");
    admob->HandleOnAdOpened();
    admob->HandleOnAdClosed();
    admob->HandleOnAdLeavingApplication();
    std::vector<std::string> lines;
    for (const auto& l : engine.log.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "HandleAdLoaded event received",
                         "HandleFailedToReceiveAd event received with message: No fill",
                         "HandleAdOpened event received", "HandleAdClosed event received",
                         "HandleAdLeavingApplication event received"}));
    // Nothing subscribes them: an interstitial's events reach no handler.
    EXPECT_EQ(ads().first.events(admob->interstitialView)->loaded.handlerCount(), 0u);
}

}  // namespace
}  // namespace game::testing
