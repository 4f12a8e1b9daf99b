// The ad layer's share of a frame: the headless layer with nothing due, and
// the desktop layer with a card up taking the input and a banner shown.
// Reports the time of one layer frame and what such a frame allocates.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/app/log.h"
#include "engine/input/input.h"
#include "engine/platform/desktop_ads.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
const glm::vec2 kScreen(1280, 720);

void Measure(benchmark::State& state, AdLayer& ads, Input& input, float seconds) {
    long long before = gAllocations;
    for (auto _ : state) {
        ads.Frame(seconds, input, kScreen);
        input.BeginFrame();
        benchmark::DoNotOptimize(ads.covering());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}

void BM_HeadlessLayerFrame(benchmark::State& state) {
    Log log;
    log.echo = false;
    auto ads = MakeHeadlessAds(log);
    Input input;
    Measure(state, *ads, input, kFrame);
}

void BM_DesktopLayerFrameWithACard(benchmark::State& state) {
    Log log;
    log.echo = false;
    DesktopAds ads(log);
    Input input;
    AdId banner = ads.first.CreateBanner("unit", AdPosition::Bottom);
    ads.first.LoadAd(banner, {});
    ads.first.LoadRewardedVideo({}, "unit");
    for (int i = 0; i < 60; ++i) ads.Frame(kFrame, input, kScreen);
    ads.first.ShowRewardedVideo();
    input.PressPointer(0, {100, 100});  // a finger held under the card
    ads.Frame(kFrame, input, kScreen);
    // Frames of no time keep the card up for the whole measure.
    Measure(state, ads, input, 0);
    if (!ads.covering()) state.SkipWithError("the card closed during the measure");
}

BENCHMARK(BM_HeadlessLayerFrame);
BENCHMARK(BM_DesktopLayerFrameWithACard);

}  // namespace

BENCHMARK_MAIN();
