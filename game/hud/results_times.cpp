/*
 * Waits for the race manager's ended flag, then runs Record once to store the finish and fill the
 * labels. Later updates only follow the HUD's earned gold, which can change after the time is
 * already showing.
 */
#include "game/hud/results_times.h"

#include <fmt/format.h>

#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "game/common/race_time_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/game_manager.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
}  // namespace

void ResultsTimes::Update() {
    const GameManager* race = GameManager::Instance.get();
    if (!race || !race->gameEnded) return;
    if (!recorded_) Record();
    const UIManager* hud = UIManager::Instance.get();
    // rewardShown_ starts at 0, so a reward of 0 never writes the label; each change after that
    // rewrites it.
    if (hud && hud->goldEarned != rewardShown_) {
        rewardShown_ = hud->goldEarned;
        Show(rewardText, fmt::format("+{} GOLD", rewardShown_));
    }
}

void ResultsTimes::Record() {
    recorded_ = true;
    milliseconds_ = GameManager::Instance->RaceMilliseconds();
    const auto* times = scene().FindObjectOfType<MedalTimes>(true);
    medal_ = times ? times->For(milliseconds_) : Medal::None;
    LevelRecord before;
    // Levels are numbered from build index 1: index 3 is level 2, while index 0 or below gives a
    // negative level, which skips the store and leaves newBest_ false.
    const int level = scene().buildIndex() - 1;
    if (level >= 0) {
        const FinishRecorded r = RecordFinish(engine().store(), level, milliseconds_, medal_);
        before = r.before;
        newBest_ = r.newBest;
        engine().log.Info(fmt::format(
            "finish: level {} time {} medal {}{}", level, RaceTimeText(milliseconds_),
            medal_ == Medal::None ? "none" : MedalName(medal_), newBest_ ? " new best" : ""));
    }
    Show(timeText, "TIME " + RaceTimeText(milliseconds_));
    if (newBest_)
        Show(bestText, "NEW BEST");
    else
        Show(bestText, before.finished() ? "BEST " + RaceTimeText(before.bestMilliseconds) : "");
    Show(medalText, medal_ == Medal::None ? "" : fmt::format("{} MEDAL", MedalName(medal_)));
    if (medalBadge) {
        medalBadge->color = MedalColour(medal_, {0, 0, 0, 0});
        medalBadge->node().SetActive(medal_ != Medal::None);
    }
}

}  // namespace game
