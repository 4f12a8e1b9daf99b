#include "game/hud/coin_tick.h"

#include <charconv>

#include "engine/app/engine.h"

namespace game {

namespace {
bool ReadNumber(const std::string& text, long long& number) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && at == end;
}
}  // namespace

void CoinTick::Awake() {
    label_ = engine::Ref<engine::Text>(node().GetComponent<engine::Text>());
    tick_ = engine::Ref<engine::AudioSource>(node().GetComponent<engine::AudioSource>());
}

void CoinTick::OnEnable() {
    seen_ = false;
}

void CoinTick::Update() {
    long long number = 0;
    if (!label_ || !ReadNumber(label_->text, number)) {
        seen_ = false;
        return;
    }
    const double now = engine().clock.time;
    // A little slack, so that frame times that add up to just under the
    // interval do not skip a tick.
    if (seen_ && number > shown_ && (!ticked_ || now - lastTick_ >= minInterval - 1e-4)) {
        if (tick_) tick_->Play();
        lastTick_ = now;
        ticked_ = true;
    }
    shown_ = number;
    seen_ = true;
}

}  // namespace game
