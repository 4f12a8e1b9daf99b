// The controllers as the game places them: the prefab in the menu and the
// race scenes, alive for the whole run.
#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "engine/ads/ad_layer.h"
#include "engine/app/engine.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"

namespace game::testing {
namespace {

struct AdControllersSceneTest : ::testing::Test {
    engine::Engine engine;
    void SetUp() override {
        app::SetUpQuietHeadless(engine);
        AdManager1::firstTime = true;
        AdManager1::bannerView = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    size_t Count() const {
        size_t n = 0;
        for (const engine::Scene* s :
             {engine.activeScene(), &const_cast<engine::Engine&>(engine).persistentScene()})
            n += s->FindObjectsOfType<AdManager1>().size() +
                 s->FindObjectsOfType<AdsManager>().size();
        return n;
    }
};

TEST_F(AdControllersSceneTest, OnePairLivesThroughEverySceneChange) {
    engine.LoadScene(0);  // the menu
    Frames(2);
    AdManager1* first = AdManager1::admanagerInstance.get();
    AdsManager* second = AdsManager::instance.get();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->TestAds);  // as the prefab sets it
    first->ShowAdmobInterstitial();
    first->ShowAdmobInterstitial();

    for (int index : {1, 0, 2}) {
        engine.LoadScene(index);
        Frames(2);
        EXPECT_EQ(AdManager1::admanagerInstance.get(), first) << index;
        EXPECT_EQ(AdsManager::instance.get(), second) << index;
        EXPECT_EQ(Count(), 2u) << index;  // the scene's own copies removed themselves
    }
    EXPECT_EQ(second->adCount, 2);  // the pacing goes on across scenes
    EXPECT_EQ(engine.log.Count("ads: first network initialised"), 1);
    EXPECT_EQ(engine.log.Count("PLEASE UPDATE YOUR SDK KEY"), 1);
    EXPECT_EQ(engine.log.Count("ads: first network rewarded video requested"), 1);
}

TEST_F(AdControllersSceneTest, ARaceStartedDirectlyHasThemToo) {
    engine.LoadScene(1);
    Frames(2);
    ASSERT_TRUE(AdManager1::admanagerInstance);
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_TRUE(engine.ads().first.IsLoaded(AdManager1::admanagerInstance->interstitialView));
    EXPECT_EQ(Count(), 2u);
}

}  // namespace
}  // namespace game::testing
