#include "engine/platform/haptics.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace engine {

#ifdef __ANDROID__

HapticTarget LookUpHapticTarget() {
    HapticTarget target;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return target;
    if (jclass constants = env->FindClass("android/view/HapticFeedbackConstants")) {
        if (jfieldID key = env->GetStaticFieldID(constants, "VIRTUAL_KEY", "I"))
            target.feedbackConstant = env->GetStaticIntField(constants, key);
        env->DeleteLocalRef(constants);
    }
    // The running activity is SDL's player activity; its class holds the
    // surface view that shows the game.
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (activity) {
        jclass activityClass = env->GetObjectClass(activity);
        jfieldID surface =
            env->GetStaticFieldID(activityClass, "mSurface", "Lorg/libsdl/app/SDLSurface;");
        if (surface) {
            jobject view = env->GetStaticObjectField(activityClass, surface);
            if (view) {
                target.view = env->NewGlobalRef(view);
                env->DeleteLocalRef(view);
            }
        }
        env->DeleteLocalRef(activityClass);
        env->DeleteLocalRef(activity);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();  // a missing class or field
    return target;
}

bool PerformHapticPulse(const HapticTarget& target) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env || !target.view) return false;
    auto view = static_cast<jobject>(target.view);
    jclass viewClass = env->GetObjectClass(view);
    jmethodID perform = env->GetMethodID(viewClass, "performHapticFeedback", "(I)Z");
    bool done = perform && env->CallBooleanMethod(view, perform, target.feedbackConstant);
    env->DeleteLocalRef(viewClass);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return done;
}

#else

HapticTarget LookUpHapticTarget() {
    return {};
}

bool PerformHapticPulse(const HapticTarget&) {
    // Headless runs never start SDL's controller support, so they get no rumble.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    // The pad is held open for the run (closing the last reference would cut
    // the rumble short) and given back when it is unplugged.
    static SDL_GameController* pad = nullptr;
    if (pad && !SDL_GameControllerGetAttached(pad)) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
    }
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate))
            pad = candidate;
        else if (candidate)
            SDL_GameControllerClose(candidate);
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
