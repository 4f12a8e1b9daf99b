#include "game/course/end_flag.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/common/tags.h"
#include "game/course/distance_meter.h"
#include "game/race/game_manager.h"
#include "game/runner/player_script.h"

namespace game {

float EndFlag::DistanceFinder(const engine::Node& runner) const {
    return glm::distance(runner.position(), node().position());
}

void EndFlag::Start() {
    player = engine::Ref<PlayerScript>(scene().FindObjectOfType<PlayerScript>(true));
    distanceBeweenPlayerAtStart = DistanceFinder(player->node());
    progressSlider = engine::Ref<engine::Slider>(scene().FindObjectOfType<engine::Slider>());
    for (int i = 0; i < playerParent->childCount(); ++i)
        distanceFromtheEnd.emplace_back(playerParent->child(i)->GetComponent<DistanceMeter>());
}

void EndFlag::Update() {
    distanceBetweenPlayer = DistanceFinder(player->node());
    if (progressSlider)
        progressSlider->SetValue(100.0f -
                                 distanceBetweenPlayer / distanceBeweenPlayerAtStart * 100.0f);

    // Rivals that have crossed keep the distance measured before they did.
    const int count = playerParent->childCount();
    for (int i = startPos; i < count && i < static_cast<int>(distanceFromtheEnd.size()); ++i) {
        DistanceMeter& meter = *distanceFromtheEnd[static_cast<size_t>(i)];
        meter.distance = DistanceFinder(meter.node());
    }
    SortStandings();
    for (size_t j = static_cast<size_t>(startPos); j < distanceFromtheEnd.size(); ++j)
        distanceFromtheEnd[j]->positionInRace = static_cast<int>(j) + 1;
}

// Only the runners still racing are ranked: a finished rival keeps the place
// it crossed with. Stable, and last frame's order is almost right already, so
// an insertion sort is both cheap and free of allocations.
void EndFlag::SortStandings() {
    auto& list = distanceFromtheEnd;
    for (size_t i = static_cast<size_t>(startPos) + 1; i < list.size(); ++i) {
        engine::Ref<DistanceMeter> moving = list[i];
        const float d = moving->distance;
        size_t j = i;
        for (; j > static_cast<size_t>(startPos) && list[j - 1]->distance > d; --j)
            list[j] = list[j - 1];
        list[j] = moving;
    }
}

// A runner that crosses takes the next finishing place, whoever was nearest
// to the flag's centre in the last frame (the course is wider than the gap
// between runners, so a runner crossing at the side can be farther from the
// centre than one still short of the line).
void EndFlag::MoveToNextFinishingPlace(const DistanceMeter* meter) {
    auto& list = distanceFromtheEnd;
    auto first = list.begin() + startPos;
    auto it = std::find_if(first, list.end(), [meter](const engine::Ref<DistanceMeter>& m) {
        return m.get() == meter;
    });
    if (it != list.end()) std::rotate(first, it, it + 1);
}

void EndFlag::FinishRival(engine::Node& rival) {
    auto* meter = rival.GetComponent<DistanceMeter>();
    MoveToNextFinishingPlace(meter);
    if (meter) {
        meter->positionInRace = startPos + 1;
        // The rival's node goes off now, and its meter with it: show the place it finished in.
        meter->ShowPlace();
    }
    ++startPos;
}

// The standings freeze at the player's crossing: the player holds the place
// after the rivals that are in, and those still racing follow in their order.
void EndFlag::FinishPlayer() {
    MoveToNextFinishingPlace(player->node().GetComponent<DistanceMeter>());
    for (size_t j = static_cast<size_t>(startPos); j < distanceFromtheEnd.size(); ++j)
        distanceFromtheEnd[j]->positionInRace = static_cast<int>(j) + 1;
}

void EndFlag::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;  // a later contact of the same step
    if (other.tag() == kPlayerTag) {
        FinishPlayer();
        GameManager::Instance->EndGame();
        LogFinish();
        // The standings freeze with the places of the last frame.
        node().SetActive(false);
    } else if (other.tag() == kEnemyTag) {
        FinishRival(other.node());
        other.node().SetActive(false);
    }
}

// The time is the race's own, to the crossing, in the hundredths the
// results, best times and medals show (cut, as their clock cuts them).
void EndFlag::LogFinish() {
    auto* meter = player->node().GetComponent<DistanceMeter>();
    const int place = meter ? meter->positionInRace : 0;
    const int64_t hundredths = GameManager::Instance->RaceMilliseconds() / 10;
    engine().log.Info(fmt::format("race finished: place {} of {}, time {}.{:02} s, falls {}", place,
                                  distanceFromtheEnd.size(), hundredths / 100, hundredths % 100,
                                  playerFalls));
}

}  // namespace game
