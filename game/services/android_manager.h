#pragma once
// The haptic pulse the player feels at every obstacle taken.
#include <memory>

#include "engine/core/component.h"
#include "engine/platform/haptics.h"

namespace game {

class AndroidManager : public engine::Component {
  public:
    // Looks the feedback constant and the game's view up once, then pulses them.
    class HapticFeedbackManager {
      public:
        HapticFeedbackManager();
        bool Execute();

        int HapticFeedbackConstantsKey = 0;
        void* PlayerView = nullptr;  // the Android view; empty off Android
    };

    // Made at the first pulse and kept for the run.
    static std::unique_ptr<HapticFeedbackManager> mHapticFeedbackManager;

    // True when the device performed the pulse; callers may ignore it.
    static bool HapticFeedback();
};

}  // namespace game
