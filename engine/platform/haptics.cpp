#include "engine/platform/haptics.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace engine {

namespace {
bool enabled = true;
long sent = 0;
// Every pulse passes here before it reaches the device.
bool MaySend() {
    if (!enabled) return false;
    ++sent;
    return true;
}
}  // namespace

void SetHapticsEnabled(bool on) {
    enabled = on;
}
bool HapticsEnabled() {
    return enabled;
}
long HapticPulsesSent() {
    return sent;
}

#ifdef __ANDROID__

namespace {
// A failed look-up leaves a Java exception pending; it must be cleared before
// the next JNI call.
bool Failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

HapticTarget LookUpHapticTarget() {
    HapticTarget target;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return target;
    jclass constants = env->FindClass("android/view/HapticFeedbackConstants");
    if (!Failed(env) && constants) {
        jfieldID key = env->GetStaticFieldID(constants, "VIRTUAL_KEY", "I");
        if (!Failed(env) && key) target.feedbackConstant = env->GetStaticIntField(constants, key);
        env->DeleteLocalRef(constants);
    }
    // The running activity is SDL's player activity; its class holds the
    // surface view that shows the game.
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return target;
    jclass activityClass = env->GetObjectClass(activity);
    jfieldID surface =
        env->GetStaticFieldID(activityClass, "mSurface", "Lorg/libsdl/app/SDLSurface;");
    if (!Failed(env) && surface) {
        jobject view = env->GetStaticObjectField(activityClass, surface);
        if (!Failed(env) && view) {
            target.view = env->NewGlobalRef(view);
            env->DeleteLocalRef(view);
        }
    }
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(activity);
    return target;
}

bool PerformHapticPulse(const HapticTarget& target) {
    if (!MaySend()) return false;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env || !target.view) return false;
    auto view = static_cast<jobject>(target.view);
    jclass viewClass = env->GetObjectClass(view);
    jmethodID perform = env->GetMethodID(viewClass, "performHapticFeedback", "(I)Z");
    bool done = false;
    if (!Failed(env) && perform)
        done = env->CallBooleanMethod(view, perform, target.feedbackConstant) && !Failed(env);
    env->DeleteLocalRef(viewClass);
    return done;
}

#else

HapticTarget LookUpHapticTarget() {
    return {};
}

bool PerformHapticPulse(const HapticTarget&) {
    if (!MaySend()) return false;
    // Headless runs never start SDL's controller support, so they get no rumble.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    // The pad is held open (closing the last reference would cut the rumble
    // short) and found again by its id, so a pad that SDL has let go of since is
    // never touched; an unplugged one is given back.
    static SDL_JoystickID padId = -1;
    SDL_GameController* pad = padId >= 0 ? SDL_GameControllerFromInstanceID(padId) : nullptr;
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    if (!pad) padId = -1;
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate)) {
            pad = candidate;
            padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        } else if (candidate) {
            SDL_GameControllerClose(candidate);
        }
    }
    constexpr Uint16 kStrength = 0x6000;
    constexpr Uint32 kMilliseconds = 40;
    return pad && SDL_GameControllerRumble(pad, kStrength, kStrength, kMilliseconds) == 0;
}

#endif

bool PlayHapticPulse() {
    static const HapticTarget target = LookUpHapticTarget();
    return PerformHapticPulse(target);
}

}  // namespace engine
