#pragma once
// Both ad controllers on one node of a fresh scene, as the prefab places
// them, on the engine's headless ad layer (loads complete on the next frame).
#include <gtest/gtest.h>

#include "engine/ads/ad_layer.h"
#include "engine/app/engine.h"
#include "game/services/ad_manager1.h"
#include "game/services/ads_manager.h"

namespace game::testing {

struct AdFixture : ::testing::Test {
    // Looks like a real key; it must never reach the log.
    static constexpr const char* kKey =
        "x9Kq2LmV7bTz4RwN1cYp8HdS3fJg6UeA0oIi5nMlQrXvZtWkBsEyPuCaDhGjF";

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    AdManager1* admob = nullptr;
    AdsManager* applovin = nullptr;

    void SetUp() override {
        engine.log.echo = false;
        // The run-long statics start over, as at an app start.
        AdManager1::firstTime = true;
        AdManager1::bannerView = 0;
    }
    void Build(bool testAds = false) {
        scene = &engine.NewScene("Menu");
        scene->BeginBuild();
        engine::Node* n = scene->CreateNode("Ad Controllers");
        admob = n->AddComponent<AdManager1>();
        admob->TestAds = testAds;
        applovin = n->AddComponent<AdsManager>();
        scene->EndBuild();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    engine::AdLayer& ads() { return engine.ads(); }
    int Logged(std::string_view text) const { return engine.log.Count(text); }
};

}  // namespace game::testing
