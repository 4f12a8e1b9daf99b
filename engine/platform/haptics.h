#pragma once
// A short haptic pulse. On Android the view that shows the game performs the
// system's virtual-key feedback (through JNI); on the desktop a connected game
// controller that can rumble gives a short rumble. Elsewhere nothing happens
// and the pulse reports false.
namespace engine {

// What a pulse goes to, looked up once: on Android the value of
// HapticFeedbackConstants.VIRTUAL_KEY and a global reference to the game's
// view. Controllers come and go, so on the desktop one is found per pulse.
struct HapticTarget {
    int feedbackConstant = 0;
    void* view = nullptr;  // a JNI global reference (jobject) on Android
};

HapticTarget LookUpHapticTarget();
// True when the device performed the pulse. While pulses are switched off
// nothing reaches the device and the pulse reports false.
bool PerformHapticPulse(const HapticTarget& target);
// The plain form: the target is looked up at the first call and kept.
bool PlayHapticPulse();

// The player's vibration switch, held for the whole run (on at first).
void SetHapticsEnabled(bool enabled);
bool HapticsEnabled();
// Pulses handed to the device so far (performed or not): what a switch that
// is off must leave unchanged.
long HapticPulsesSent();

}  // namespace engine
