#include "engine/ads/ad_layer.h"

#include <string>

#include "engine/app/log.h"

namespace engine {

AdLayer::AdLayer(Log& log) : first(*this), second(*this), log_(log) {}
AdLayer::~AdLayer() = default;

void AdLayer::Frame(float seconds, Input& input, glm::vec2 screen) {
    now_ += seconds;
    Run(seconds, input, screen);
    if (due_.empty()) return;
    // Only what was queued before this point is delivered now, in the order it
    // was queued; what the listeners cause is queued for a later frame.
    std::swap(delivering_, due_);
    waiting_.clear();
    for (auto& d : delivering_) {
        if (d.at <= now_ + 1e-9)
            d.fn();
        else
            waiting_.push_back(std::move(d));
    }
    delivering_.clear();
    if (!waiting_.empty()) {
        for (auto& d : due_) waiting_.push_back(std::move(d));
        std::swap(due_, waiting_);
        waiting_.clear();
    }
}

void AdLayer::Later(float seconds, std::function<void()> fn) {
    due_.push_back({now_ + seconds, std::move(fn)});
}

bool AdLayer::Present(AdPresentation presentation) {
    if (covering()) {
        Note("another ad is on screen; this one is not shown");
        return false;
    }
    Begin(std::move(presentation));
    return true;
}

void AdLayer::Note(std::string_view text) {
    log_.Info(std::string("ads: ").append(text));
}

}  // namespace engine
