/*
 * Runs the menu's level window as a view of a few rows sliding over the levels reached. Opening
 * works out how many levels there are and starts at the newest; paging, focus moves and a replay's
 * return then change the first level shown and the picked one, and Show redraws the rows from
 * those two. Once closed, the list ignores keys and row taps at once, though the window itself
 * stays until its closing animation has had its time.
 */
#include "game/menu/level_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/app/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/pointer_router.h"
#include "game/common/level_scenes.h"
#include "game/common/race_time_text.h"
#include "game/common/saved_progress.h"
#include "game/levels/level_catalog.h"
#include "game/race/level_records.h"
#include "game/sound/sound_manager.h"

namespace game {

// Static, so the value outlives the change from the race scene to the menu, which a member of the
// list would not.
int LevelList::openAtMenuStartOn = -1;

namespace {

// Null both when the row has no such child and when the child lacks the component, so Show can
// leave out parts a scene does not give.
template <class T>
T* Part(const engine::Node& row, std::string_view name) {
    const engine::Node* n = row.Find(name);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

void LevelList::Start() {
    if (openAtMenuStartOn < 0) return;
    const int replayed = openAtMenuStartOn;
    // Cleared before use, so the next visit to the menu opens as usual.
    openAtMenuStartOn = -1;
    // Must come before Pick: it counts the levels, without which Pick does nothing, and it sets a
    // pick of its own that Pick then replaces.
    OpenLevels();
    Pick(replayed);
}

void LevelList::OpenLevels() {
    ClickSound();
    if (open_) return;
    open_ = true;
    const int buildCount = static_cast<int>(engine().buildList.size());
    // Every level up to the one the player is on, the tutorial included.
    levels_ = RaceSceneFor(progress::LevelProgression(engine().store()), buildCount);
    const int shown = static_cast<int>(rows.size());
    // Starts on the newest level at the bottom of the view: with 14 levels and 6 rows, level 13 is
    // picked and the top row is 14 - 6 = 8. With fewer levels than rows the top stays at 0.
    picked_ = levels_ - 1;
    first_ = std::max(0, levels_ - shown);
    if (backdrop) backdrop->SetActive(true);
    window->SetActive(true);
    window->GetComponent<engine::Animator>()->SetTrigger("In");
    Show();
}

void LevelList::CloseLevels() {
    ClickSound();
    if (!open_) return;
    // Cleared before the animation ends, so Update and ChooseRow stop acting at once and
    // CloseAfterOut can tell a reopening.
    open_ = false;
    StartSequence(CloseAfterOut());
}

engine::Sequence LevelList::CloseAfterOut() {
    window->GetComponent<engine::Animator>()->SetTrigger("Out");
    co_await engine::WaitSeconds{kCloseWait};
    if (open_) co_return;  // opened again meanwhile
    if (window) window->SetActive(false);
    if (backdrop) backdrop->SetActive(false);
}

void LevelList::ScrollUp() {
    ClickSound();
    first_ = std::max(0, first_ - static_cast<int>(rows.size()));
    // Pulls the pick into the new view: from top row 8 with 6 rows the view becomes 2 to 7, and a
    // pick of 13 becomes 7.
    picked_ = std::clamp(picked_, first_, first_ + static_cast<int>(rows.size()) - 1);
    Show();
}

void LevelList::ScrollDown() {
    ClickSound();
    const int shown = static_cast<int>(rows.size());
    // The last page stays full: with 14 levels and 6 rows, top row 6 would go to 12 but stops at
    // 8.
    first_ = std::clamp(first_ + shown, 0, std::max(0, levels_ - shown));
    // The smaller bound keeps the pick on a level that exists when there are fewer levels than
    // rows.
    picked_ = std::clamp(picked_, first_, std::min(levels_, first_ + shown) - 1);
    Show();
}

void LevelList::ChooseRow(int row) {
    const int level = first_ + row;
    // Refused taps make no sound; a level not reached yet cannot be raced even if its row is asked
    // for.
    if (!open_ || row < 0 || row >= static_cast<int>(rows.size()) || level >= levels_) return;
    ClickSound();
    engine().log.Info(fmt::format("levels: racing level {}", level));
    // Scene 0 is the menu, so level n is scene n + 1.
    engine().RequestScene(level + 1);
}

void LevelList::Update() {
    if (!open_) return;
    engine::Input& input = engine().input;
    if (input.GetKeyDown(engine::Key::Escape)) {
        input.UseKeyDown(engine::Key::Escape);
        CloseLevels();
        return;
    }
    FollowFocus();
}

// The keys and pads move the scene's one focus from row to row (it has moved
// already this frame); the pick follows it. At the top row Up scrolls up a
// level; from the bottom row Down scrolls down one and brings the focus back.
void LevelList::FollowFocus() {
    const engine::Input& input = engine().input;
    engine::FocusNavigator& focus = scene().System<engine::PointerRouter>().focus();
    const int shown = static_cast<int>(rows.size());
    const int row = RowOf(focus.focused());
    // Both the last row and the present one must be the top: a focus that has just arrived from
    // row 1 only moves the pick and does not scroll.
    if (input.GetKeyDown(engine::Key::Up) && row == 0 && focusRow_ == 0 && first_ > 0) {
        Pick(first_ - 1);
    } else if (input.GetKeyDown(engine::Key::Down) && focusRow_ == shown - 1 && row != focusRow_ &&
               first_ + shown < levels_) {
        // One past the view, so Pick scrolls by exactly one level and the new one lands in the
        // bottom row.
        Pick(first_ + shown);
        if (engine::Button* last =
                rows.back() ? rows.back()->GetComponent<engine::Button>() : nullptr)
            focus.Pressed(last);
        // Set by hand, because row still holds where the focus went before it was brought back.
        focusRow_ = shown - 1;
        return;
    } else if (row >= 0 && first_ + row != picked_) {
        Pick(first_ + row);
    }
    focusRow_ = row;
}

int LevelList::RowOf(const engine::Button* button) const {
    if (!button) return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i].get() == &button->node()) return static_cast<int>(i);
    return -1;
}

// Brings any number into the reached levels and scrolls only as far as needed to show it. With 6
// rows from level 2, picking 8 moves the top to 8 - 6 + 1 = 3.
void LevelList::Pick(int level) {
    if (levels_ <= 0) return;
    picked_ = std::clamp(level, 0, levels_ - 1);
    const int shown = static_cast<int>(rows.size());
    if (picked_ < first_) first_ = picked_;
    if (picked_ >= first_ + shown) first_ = picked_ - shown + 1;
    Show();
}

// Reads each name once and keeps it; an empty entry means not read yet. The reference holds only
// until the list of names grows, so use it at once.
const std::string& LevelList::NameOf(int level) {
    if (names_.size() <= static_cast<size_t>(level)) names_.resize(static_cast<size_t>(level) + 1);
    std::string& name = names_[static_cast<size_t>(level)];
    if (name.empty()) {
        try {
            name = LevelAt(engine(), level + 1).name;
        } catch (const std::exception& e) {
            engine().log.Error(e.what());
        }
        // Also stands in for a level that could not be read. As it is kept too, the error is not
        // logged again at every redraw.
        if (name.empty()) name = fmt::format("Level {}", level);
    }
    return name;
}

void LevelList::Show() {
    const engine::Store& store = engine().store();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows[i].get();
        if (!row) continue;
        const int level = first_ + static_cast<int>(i);
        row->SetActive(level < levels_);
        // Rows past the last level are hidden and their records are not loaded.
        if (level >= levels_) continue;
        const LevelRecord record = LoadLevelRecord(store, level);
        if (auto* t = Part<engine::Text>(*row, "Number")) t->text = std::to_string(level);
        if (auto* t = Part<engine::Text>(*row, "Name")) t->text = NameOf(level);
        if (auto* t = Part<engine::Text>(*row, "Best"))
            t->text = record.finished() ? RaceTimeText(record.bestMilliseconds) : "-:--.--";
        if (auto* t = Part<engine::Text>(*row, "Medal")) t->text = MedalName(record.medal);
        if (auto* badge = Part<engine::Image>(*row, "Badge"))
            badge->color = MedalColour(record.medal, {1, 1, 1, 0.12f});
        if (auto* b = row->GetComponent<engine::Button>()) {
            const bool picked = level == picked_;
            b->normalColor = picked ? pickedColor : rowColor;
            // Taken from the colour just set, so picked and plain rows both darken by a fifth
            // while pressed.
            b->pressedColor = b->normalColor * glm::vec4(0.8f, 0.8f, 0.8f, 1);
            // Enter races the picked row: it is the window's only main control.
            b->submitOnEnter = picked;
        }
    }
    const int shown = static_cast<int>(rows.size());
    if (upButton) upButton->SetActive(first_ > 0);
    // With 14 levels and 6 rows it disappears at top row 8, as 8 + 6 reaches the end.
    if (downButton) downButton->SetActive(first_ + shown < levels_);
    // In the rows' own numbers: levels count from the tutorial's 0.
    if (pageText)
        pageText->text = fmt::format("{}-{} of 0-{}", first_, std::min(levels_, first_ + shown) - 1,
                                     levels_ - 1);
}

void LevelList::ClickSound() const {
    if (auto* sound = SoundManager::Instance.get()) sound->PlayButtonPressedSound();
}

}  // namespace game
