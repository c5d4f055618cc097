/*
 * Registers the first root as the one that persists, then applies its settings in Start: the
 * version without dots and the log switch. A copy removes its own object and leaves the
 * registration alone.
 */
#include "game/core/RootManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace Plugins {

void RootManager::Awake() {
    RootManager* live = _instance.Get();
    if (!live) {
        _instance = this;
        GetGameObject().GetWorld().DontDestroyOnLoad(&GetGameObject());
        // The device layer (device.json) can switch the rewarded-video test mode either way.
        if (std::optional<bool> test = Engine::Device::TestAds()) isTestAD = *test;
    } else if (live != this) {
        GetGameObject().GetWorld().Destroy(&GetGameObject());
    }
}

void RootManager::Start() {
    version = WithoutDots(Engine::Device::Version());
    Engine::Log::SetEnabled(!disableLog);
}

std::string RootManager::WithoutDots(std::string_view v) {
    // Dots vanish without a separator, so "1.10.2" gives "1102", the same as "11.0.2".
    std::string out;
    for (char c : v) {
        if (c != '.') out += c;
    }
    return out;
}

}  // namespace Plugins
