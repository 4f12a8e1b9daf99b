/*
 * Asks for interstitials again and again and checks which network, if any, answers each request.
 * Requests made through either controller advance one counter, adCount, and one turn marker,
 * alternateAds, both held by AdsManager. Every fourth request is due an ad, and the turn passes to
 * the other network even when nothing could be shown. The cases read the outcome from the log as a
 * pattern such as "---S---F---S", varying which network is able to serve.
 */
#include "tests/game/services/ad_fixture.h"

namespace game::testing {
namespace {

struct AdPacingTest : AdFixture {
    // One request per frame; for each, which network showed an interstitial:
    // 'S' the second, 'F' the first, '-' none.
    std::string Requests(int n) {
        std::string shown;
        for (int i = 0; i < n; ++i) {
            // Counts taken before the request; whichever has grown right after it names the
            // network that showed an ad.
            int f = Logged("ads: first network interstitial shown");
            int s = Logged("ads: second network interstitial shown");
            admob->ShowAdmobInterstitial();
            shown += Logged("ads: first network interstitial shown") > f    ? 'F'
                     : Logged("ads: second network interstitial shown") > s ? 'S'
                                                                            : '-';
            // The counter wraps at four: requests 1 to 4 leave 1, 2, 3, 0. The helper therefore
            // has to start with adCount at 0.
            EXPECT_EQ(applovin->adCount, (i + 1) % 4) << "request " << i + 1;
            Frames(1);
        }
        return shown;
    }
};

TEST_F(AdPacingTest, EveryFourthRequestShowsAnAdAlternatingNetworksFromTheSecond) {
    engine.settings.Set("applovin.sdkKey", kKey);
    Build();
    Frames(2);  // both networks have an interstitial loaded
    EXPECT_EQ(Requests(12), "---S---F---S");
    // Three ads move the marker 0, 1, 0, 1, so the first network is next.
    EXPECT_EQ(applovin->alternateAds, 1);
    // Each shown first-network interstitial is replaced by a new request.
    EXPECT_EQ(Logged("ads: first network interstitial requested"), 2);
}

TEST_F(AdPacingTest, TheFirstNetworksTurnPassesWhenItHasNothingLoaded) {
    engine.settings.Set("applovin.sdkKey", kKey);
    engine.settings.Set("admob.interstitialID", "");  // every load fails
    Build();
    Frames(2);
    EXPECT_EQ(Logged("ads: first network interstitial failed to load"), 1);
    // Request 8 is the first network's turn. It shows nothing but uses the turn up, so request 12
    // goes to the second again.
    EXPECT_EQ(Requests(12), "---S-------S");
    // A failed interstitial is not asked for again until one has been shown.
    EXPECT_EQ(Logged("ads: first network interstitial requested"), 1);
}

TEST_F(AdPacingTest, RequestsToTheUnconfiguredSecondNetworkStillCount) {
    Build();  // the placeholder key
    Frames(2);
    // Request 4 belongs to the second network and shows nothing, yet the turn passes, so request 8
    // reaches the first.
    EXPECT_EQ(Requests(8), "-------F");
    EXPECT_TRUE(
        engine.log.Contains("ads: second network is not initialised; no interstitial shown"));
    EXPECT_EQ(applovin->alternateAds, 0);
}

TEST_F(AdPacingTest, ShowAdsPacesOnTheSecondController) {
    engine.settings.Set("applovin.sdkKey", kKey);
    Build();
    Frames(2);
    for (int i = 0; i < 3; ++i) applovin->ShowAds();
    EXPECT_EQ(Logged("interstitial shown"), 0);
    applovin->ShowAds();
    EXPECT_EQ(Logged("ads: second network interstitial shown"), 1);
    EXPECT_EQ(applovin->adCount, 0);
}

TEST_F(AdPacingTest, WithoutTheOtherControllerARequestIsDroppedNotACrash) {
    // Build would place both controllers, so the scene is put together by hand with one at a time.
    scene = &engine.NewScene("Race");
    admob = scene->CreateNode("Only AdManager1")->AddComponent<AdManager1>();
    admob->ShowAdmobInterstitial();
    EXPECT_TRUE(engine.log.Contains("no AdsManager in this run"));

    // The controller lives in the persistent scene, so it is destroyed there. The frame carries
    // the destruction out, and admob must not be used afterwards.
    engine.persistentScene().Destroy(&admob->node());
    Frames(1);
    ASSERT_FALSE(AdManager1::admanagerInstance);
    applovin = scene->CreateNode("Only AdsManager")->AddComponent<AdsManager>();
    // Gives the turn to the first network, whose controller is gone; the request then hands the
    // turn back.
    applovin->alternateAds = 1;
    applovin->ShowInterstitial();
    EXPECT_TRUE(engine.log.Contains("the first network's turn passes"));
    EXPECT_EQ(applovin->alternateAds, 0);
}

}  // namespace
}  // namespace game::testing
