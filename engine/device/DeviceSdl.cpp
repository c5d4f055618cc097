// The SDL side of the device: the operating system's name and vibration through game-controller
// rumble or a haptic device.
#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr int kMaxRumbleMs = 0xFFFF;  // SDL's limit for one rumble

std::atomic<bool> g_hardware{true};

// Devices opened for rumbling, kept open between calls (closing one stops its rumble).
struct Rumblers {
    bool controllerInit = false;
    bool hapticInit = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;
};

Rumblers& Devices() {
    static Rumblers r;
    return r;
}

// (Re)starts the subsystems; after an SDL_Quit elsewhere the old handles are gone with it.
void EnsureSubsystems(Rumblers& r) {
    if (r.controllerInit && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        r.controllerInit = false;
        r.controller = nullptr;
    }
    if (r.hapticInit && SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        r.hapticInit = false;
        r.haptic = nullptr;
    }
    if (!r.controllerInit) r.controllerInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!r.hapticInit) r.hapticInit = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
}

bool RumbleController(Rumblers& r, Uint32 ms) {
    if (!r.controllerInit) return false;
    SDL_GameControllerUpdate();  // notices controllers plugged in or out since the last call
    if (r.controller && !SDL_GameControllerGetAttached(r.controller)) {
        SDL_GameControllerClose(r.controller);
        r.controller = nullptr;
    }
    for (int i = 0; !r.controller && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            r.controller = c;
        } else if (c) {
            SDL_GameControllerClose(c);
        }
    }
    if (!r.controller) return false;
    if (SDL_GameControllerRumble(r.controller, 0xC000, 0xC000, ms) != 0) return false;
    const char* name = SDL_GameControllerName(r.controller);
    Log::Debug("device", "vibrate ", ms, " ms on ", name ? name : "a game controller");
    return true;
}

bool RumbleHaptic(Rumblers& r, Uint32 ms) {
    if (!r.hapticInit) return false;
    for (int i = 0; !r.haptic && i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            r.haptic = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!r.haptic) return false;
    if (SDL_HapticRumblePlay(r.haptic, 0.75f, ms) != 0) {
        // Unplugged, most likely: look again next time.
        SDL_HapticClose(r.haptic);
        r.haptic = nullptr;
        return false;
    }
    Log::Debug("device", "vibrate ", ms, " ms on a haptic device");
    return true;
}

}  // namespace

std::string Device::OperatingSystemName() { return SDL_GetPlatform(); }

void Device::SetHardwareVibration(bool enabled) { g_hardware = enabled; }

bool Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return false;  // SDL reads a zero duration as "until stopped"
    const Uint32 ms = static_cast<Uint32>(std::min(milliseconds, kMaxRumbleMs));
    if (g_hardware) {
        Rumblers& r = Devices();
        EnsureSubsystems(r);
        if (RumbleController(r, ms) || RumbleHaptic(r, ms)) return true;
    }
    Log::Info("device", "vibrate ", ms, " ms");
    return false;
}

}  // namespace Engine
