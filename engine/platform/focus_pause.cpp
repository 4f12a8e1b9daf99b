/*
 * Turns the pump's focus events into one pause per absence, with `away_` as the memory between
 * frames.
 */
#include "engine/platform/focus_pause.h"

#include "engine/app/engine.h"
#include "engine/audio/mixer.h"
#include "engine/platform/input_pump.h"

namespace engine {

void FocusPause::Update(const PumpResult& events, Engine& engine,
                        const std::function<void(Engine&)>& onLost) {
    // One departure can be reported several times (focus lost, minimised, background), and `away_`
    // lets only the first act.
    if (events.wentAway && !away_) {
        away_ = true;
        if (onLost)
            onLost(engine);
        else
            engine.input.PressKey(Key::Escape);
        engine.mixer().PauseAll();
    } else if (events.cameBack && away_ && !events.wentAway) {
        away_ = false;
        engine.mixer().ResumeAll();
    }
}

}  // namespace engine
