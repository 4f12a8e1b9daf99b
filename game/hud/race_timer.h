#pragma once
// The race clock on the HUD: the time raced since the start, in minutes,
// seconds and hundredths, on the text label it sits on; it stops at the
// finish. Before the start it shows a zero time.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace game {

class RaceTimer : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> label_;
    std::string shown_;
};

}  // namespace game
