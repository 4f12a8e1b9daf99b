#pragma once
// The menu's level list: every level reached so far (from the tutorial to
// the one the player is on), one row each with its number, name, best time
// and medal, a window's height of rows at a time. Tapping a row races that
// level; UP and DOWN page through it. Keys and pads move the scene's focus
// from row to row (Up at the top row and Down at the bottom one scroll a
// level); the focused row is the picked one, drawn in its colour, and Enter
// or a pad's A races it. The back key closes the window. A race
// picked here of a level before the current one is a replay: it pays its
// reward but never moves the level on, and its NEXT comes back to this list.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"
#include "engine/ui/widget.h"

namespace game {

class LevelList : public engine::Component {
  public:
    static constexpr float kCloseWait = 0.2f;
    static constexpr int kMaxRows = 8;  // rows a scene may give (each has its own operation)

    // Set by a replay's NEXT to the level replayed: the menu opens with the
    // list, picked on that level. -1: the menu opens as usual.
    static int openAtMenuStartOn;

    engine::Ref<engine::Node> window;    // carries an Animator with "In" and "Out"
    engine::Ref<engine::Node> backdrop;  // dims and blocks what lies beneath while open
    // The rows, top to bottom; each a Button with children "Number", "Name",
    // "Best", "Medal" (texts) and "Badge" (an image in the medal's colour).
    std::vector<engine::Ref<engine::Node>> rows;
    engine::Ref<engine::Node> upButton;
    engine::Ref<engine::Node> downButton;
    engine::Ref<engine::Text> pageText;  // "6-11 of 0-13": the levels shown of all
    glm::vec4 rowColor{0.16f, 0.2f, 0.3f, 1};
    glm::vec4 pickedColor{0.15f, 0.55f, 0.95f, 1};

    void Start() override;
    void Update() override;  // the back key, the keys and the stick

    void OpenLevels();
    void CloseLevels();
    void ScrollUp();
    void ScrollDown();
    // Races the level of a row (0 the top one).
    void ChooseRow(int row);

    bool open() const { return open_; }
    int levelCount() const { return levels_; }
    int firstShown() const { return first_; }
    int picked() const { return picked_; }

  private:
    void Pick(int level);
    void Show();
    void FollowFocus();
    int RowOf(const engine::Button* button) const;  // -1: not a row
    engine::Sequence CloseAfterOut();
    void ClickSound() const;
    const std::string& NameOf(int level);

    bool open_ = false;
    int levels_ = 0;                  // levels 0 to levels_ - 1 have been reached
    int first_ = 0;                   // the level in the top row
    int picked_ = 0;                  // the level keys and pads act on
    int focusRow_ = -1;               // the row that held the focus last frame
    std::vector<std::string> names_;  // by level, filled as rows show them
};

}  // namespace game
