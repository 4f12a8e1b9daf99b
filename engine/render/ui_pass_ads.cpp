// The ad layer's overlay, drawn over the interface: banner strips, and the
// full-window card of an interstitial or a rewarded video.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ads/ad_overlay.h"
#include "engine/render/ui_pass.h"

namespace engine::render {

namespace {

// The overlay's neutral palette; the only colour that tells one advert from another comes from
// NetworkColour.
const glm::vec4 kBackdrop{0.04f, 0.05f, 0.08f, 1};
const glm::vec4 kPaper{0.97f, 0.97f, 0.95f, 1};
const glm::vec4 kInk{0.1f, 0.11f, 0.14f, 1};
const glm::vec4 kMuted{0.38f, 0.4f, 0.45f, 1};
const glm::vec4 kBadge{0.98f, 0.78f, 0.18f, 1};

// Each network's own colour, so a player can tell whose ad it is.
glm::vec4 NetworkColour(AdNetwork n) {
    // Any value other than First takes the second colour, and NetworkName falls through the same
    // way, so colour and name agree.
    return n == AdNetwork::First ? glm::vec4(0.16f, 0.45f, 0.92f, 1)
                                 : glm::vec4(0.1f, 0.66f, 0.48f, 1);
}
const char* NetworkName(AdNetwork n) {
    return n == AdNetwork::First ? "first network" : "second network";
}

}  // namespace

// Shapes drawn later lie over earlier ones, so the card comes last and its backdrop covers both
// strips.
void UiPass::DrawAds(const AdOverlay& ads, glm::vec2 screen) {
    if (ads.bannerTop) DrawBanner(true, ads.bannerTopNetwork == AdNetwork::Second, screen);
    if (ads.bannerBottom) DrawBanner(false, ads.bannerBottomNetwork == AdNetwork::Second, screen);
    if (ads.cardShown()) DrawAdCard(ads, screen);
}

void UiPass::DrawBanner(bool top, bool secondNetwork, glm::vec2 screen) {
    AdNetwork network = secondNetwork ? AdNetwork::Second : AdNetwork::First;
    Rect r = BannerRect(top ? AdPosition::Top : AdPosition::Bottom, screen);
    // Everything but the 3 pixel frame is a fraction of the strip's height. With h = 100 the badge
    // runs from 20 to 80 across and 30 to 70 up, and the text starts at 105.
    float h = r.size().y;
    Shape(r.min, r.max, NetworkColour(network), 0);
    Shape(r.min + glm::vec2(3), r.max - glm::vec2(3), kPaper, h * 0.08f);
    glm::vec2 badgeMin(r.min.x + h * 0.2f, r.min.y + h * 0.3f);
    glm::vec2 badgeMax(badgeMin.x + h * 0.6f, r.max.y - h * 0.3f);
    Shape(badgeMin, badgeMax, kBadge, h * 0.08f);
    Label("Ad", {h * 0.28f, 1, true}, badgeMin, badgeMax, kInk);
    glm::vec2 textMin(badgeMax.x + h * 0.25f, r.min.y), textMax(r.max.x - h * 0.2f, r.max.y);
    char line[64];
    std::snprintf(line, sizeof line, "Test banner \xC2\xB7 %s", NetworkName(network));
    Label(line, {h * 0.36f, 0, true}, textMin, textMax, kInk);
}

void UiPass::DrawAdCard(const AdOverlay& ads, glm::vec2 screen) {
    // The whole window: nothing of the game shows through.
    Shape({0, 0}, screen, kBackdrop, 0);
    Rect card = AdCardRect(screen);
    glm::vec2 size = card.size();
    // Widths use this unit too, so the parts keep their shape whatever the card's width. A card
    // 500 pixels high gives u = 5.
    float u = size.y / 100;  // one hundredth of the card's height
    Shape(card.min, card.max, kPaper, 3 * u);

    // The advert: a panel in the network's colour with its headline.
    glm::vec4 colour = NetworkColour(ads.cardNetwork);
    // From the card's bottom, in units: footer 4 to 26, panel 30 to 84, badge 88 to 95, so the
    // three bands never overlap.
    glm::vec2 heroMin(card.min.x + 4 * u, card.min.y + 30 * u);
    glm::vec2 heroMax(card.max.x - 4 * u, card.max.y - 16 * u);
    Shape(heroMin, heroMax, colour, 2 * u);
    bool video = ads.card == AdOverlay::Card::RewardedVideo;
    Label(video ? "Rewarded video" : "Test ad", {12 * u, 1, true}, heroMin,
          {heroMax.x, heroMax.y - 8 * u}, {1, 1, 1, 1});
    // The footer reuses this buffer, so Label must be done with the text by the time it returns.
    char line[96];
    std::snprintf(line, sizeof line, "This is where an ad from the %s would be.",
                  NetworkName(ads.cardNetwork));
    Label(line, {4.5f * u, 1, false}, heroMin, {heroMax.x, heroMin.y + 16 * u}, {1, 1, 1, 0.9f});

    glm::vec2 badgeMin(card.min.x + 4 * u, card.max.y - 12 * u);
    glm::vec2 badgeMax(badgeMin.x + 10 * u, badgeMin.y + 7 * u);
    Shape(badgeMin, badgeMax, kBadge, 1.5f * u);
    Label("Ad", {4.5f * u, 1, true}, badgeMin, badgeMax, kInk);

    // The footer: the video's progress, then when and how the card closes.
    glm::vec2 footMin(card.min.x + 4 * u, card.min.y + 4 * u);
    glm::vec2 footMax(card.max.x - 4 * u, card.min.y + 26 * u);
    if (video) {
        // 7.5 s shown of 30 gives 0.25. The floor on the divisor avoids dividing by zero, and the
        // clamp keeps the bar inside its track once the video is over.
        float t = std::clamp(ads.shownSeconds / std::max(ads.videoSeconds, 1e-3f), 0.0f, 1.0f);
        glm::vec2 barMin(footMin.x, footMax.y - 5 * u), barMax(footMax.x, footMax.y - 3 * u);
        Shape(barMin, barMax, {0.85f, 0.86f, 0.88f, 1}, u);
        Shape(barMin, {barMin.x + (barMax.x - barMin.x) * t, barMax.y}, colour, u);
    }
    if (ads.closable()) {
        std::snprintf(line, sizeof line, "%sTap anywhere or press Escape to close",
                      ads.rewarded ? "Reward granted. " : "");
    } else {
        // Rounds up, so 4.2 s left reads 5, and the floor of 1 below keeps the countdown from
        // showing 0 while the card still cannot be closed.
        int left = static_cast<int>(std::ceil(ads.closableAt - ads.shownSeconds));
        std::snprintf(line, sizeof line, video ? "Reward in %d s" : "You can close this ad in %d s",
                      std::max(left, 1));
    }
    // Stops 7 units below the footer's top, clear of the progress bar, which lies 3 to 5 units
    // below it.
    Label(line, {5 * u, 1, false}, footMin, {footMax.x, footMax.y - 7 * u}, kMuted);

    if (ads.closable()) {
        Rect x = AdCloseRect(screen);
        // Half the height as corner radius rounds the ends fully, which makes a circle when the
        // rect is square.
        float r = 0.5f * x.size().y;
        Shape(x.min, x.max, kInk, r);
        Label("\xC3\x97", {1.6f * r, 1, true}, x.min, x.max, {1, 1, 1, 1});
    }
}

}  // namespace engine::render
