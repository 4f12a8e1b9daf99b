#pragma once
// What an ad layer shows over the game, for the renderer to draw: at most
// one full-window card (an interstitial or a rewarded video) and a banner
// strip at the top and at the bottom. The geometry is shared by the drawing
// and the layer's hit tests, in screen pixels with the origin at the bottom left.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/ads/ad_types.h"
#include "engine/ui/widget.h"

namespace engine {

enum class AdNetwork { First, Second };

struct AdOverlay {
    enum class Card { None, Interstitial, RewardedVideo };
    Card card = Card::None;
    AdNetwork cardNetwork = AdNetwork::First;
    float shownSeconds = 0;  // how long the card has been up
    float closableAt = 0;    // from then a click (or Escape, Enter, Space) closes it
    float closesAt = 0;      // then it closes by itself
    float videoSeconds = 0;  // a rewarded video's length; the reward comes at its end
    bool rewarded = false;   // the reward has been granted

    bool bannerTop = false, bannerBottom = false;
    AdNetwork bannerTopNetwork = AdNetwork::Second, bannerBottomNetwork = AdNetwork::First;

    bool cardShown() const { return card != Card::None; }
    bool closable() const { return cardShown() && shownSeconds >= closableAt; }
};

// A standard banner (320 x 50 on a phone's 360-wide screen) scaled to the
// screen, centred horizontally, against the top or bottom edge.
inline Rect BannerRect(AdPosition position, glm::vec2 screen) {
    float height = std::max(50.0f, screen.y * 0.09f);
    float width = std::min(screen.x, height * 6.4f);
    float x = 0.5f * (screen.x - width);
    if (position == AdPosition::Top) return {{x, screen.y - height}, {x + width, screen.y}};
    return {{x, 0}, {x + width, height}};
}

// The card's panel inside the full-window backdrop.
inline Rect AdCardRect(glm::vec2 screen) {
    glm::vec2 size(std::min(screen.x * 0.9f, screen.y * 1.2f), screen.y * 0.8f);
    glm::vec2 min = 0.5f * (screen - size);
    return {min, min + size};
}

// The close control in the card's top right corner, drawn once it closes on a click.
inline Rect AdCloseRect(glm::vec2 screen) {
    Rect card = AdCardRect(screen);
    float side = card.size().y * 0.1f, margin = side * 0.4f;
    glm::vec2 max(card.max.x - margin, card.max.y - margin);
    return {max - side, max};
}

}  // namespace engine
