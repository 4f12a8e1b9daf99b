#pragma once
// The tick of the results count: sits on the gold counter's label, beside the
// tick's audio source, and ticks as the number it shows goes up. The count
// adds a coin a frame, faster than ticks can be told apart, so a tick comes
// at most every `minInterval` seconds: it still sounds like counting. The
// number the label holds when it is shown (the gold before the count) is
// where counting starts, not a rise.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class CoinTick : public engine::Component {
  public:
    float minInterval = 0.08f;  // seconds; at least the tick's own length

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> label_;
    engine::Ref<engine::AudioSource> tick_;
    bool seen_ = false;  // shown_ holds what the label showed last frame
    long long shown_ = 0;
    double lastTick_ = 0;
    bool ticked_ = false;
};

}  // namespace game
