/*
 * Pulses the device through one lazily made manager: the constructor copies the looked-up target
 * into its two members, and each later call sends these same values to the platform without
 * another lookup.
 */
#include "game/services/android_manager.h"

namespace game {

std::unique_ptr<AndroidManager::HapticFeedbackManager> AndroidManager::mHapticFeedbackManager;

AndroidManager::HapticFeedbackManager::HapticFeedbackManager() {
    engine::HapticTarget target = engine::LookUpHapticTarget();
    HapticFeedbackConstantsKey = target.feedbackConstant;
    PlayerView = target.view;
}

bool AndroidManager::HapticFeedbackManager::Execute() {
    return engine::PerformHapticPulse({HapticFeedbackConstantsKey, PlayerView});
}

bool AndroidManager::HapticFeedback() {
    if (!mHapticFeedbackManager) mHapticFeedbackManager = std::make_unique<HapticFeedbackManager>();
    return mHapticFeedbackManager->Execute();
}

}  // namespace game
