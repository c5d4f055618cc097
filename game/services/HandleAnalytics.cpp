/*
 * Appends analytics events to a log under version-prefixed names and records the launch of the
 * attribution service. Awake settles which HandleAnalytics component is the single instance, Start
 * looks for the data folder, and OnDependencies receives the result on the next frame and turns
 * collection on. The two logging calls append directly, without consulting that result.
 * AttributionManager works apart from this, with its own log and one entry at start.
 */
#include "game/services/HandleAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "game/core/RootManager.h"
#include "game/services/sdk/ServiceSettings.h"

namespace Plugins {
namespace {

const char* StatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

}  // namespace

std::string HandleAnalytics::VersionedName(const std::string& version, const std::string& eventName,
                                           const std::string& child) {
    // An empty child adds no trailing underscore: version "100" with USE_ITEM gives V100_USE_ITEM,
    // and child "3" gives V100_USE_ITEM_3.
    std::string name = child.empty() ? eventName : eventName + "_" + child;
    return "V" + version + "_" + name;
}

void HandleAnalytics::LogEventWithVersion(const std::string& eventName, const std::string& child) {
    RootManager* root = RootManager::Instance();
    // Without an app root the build's version is used, stripped of its dots so that the name keeps
    // the same form.
    std::string version = root ? root->version : RootManager::WithoutDots(LUMETTA_VERSION);
    _log.Append(VersionedName(version, eventName, child));
}

void HandleAnalytics::LogEventWithoutVersion(const std::string& eventName) { _log.Append(eventName); }

void HandleAnalytics::Awake() {
    // A later duplicate takes its whole game object with it and leaves before touching _instance,
    // so the first component stays registered.
    if (_instance.Get() && _instance.Get() != this) {
        GetGameObject().GetWorld().Destroy(&GetGameObject());
        return;
    }
    _instance = this;
    GetGameObject().GetWorld().DontDestroyOnLoad(&GetGameObject());
}

void HandleAnalytics::Start() {
    // A duplicate turned away in Awake must not post a second check.
    if (_instance.Get() != this) return;
    // The local service's dependency is a writable data folder. Its answer comes back on the
    // main thread, at the start of the next frame, like the vendor's asynchronous check.
    DependencyStatus status = DependencyStatus::Available;
    if (Engine::DataFolder::Path().empty() || !Engine::FileSystem::Exists(Engine::DataFolder::Path())) {
        status = DependencyStatus::UnavailableMissing;
    }
    // The posted call can outlive the component, so it holds a Ref and tests it instead of
    // capturing this.
    Engine::Ref<HandleAnalytics> self = this;
    GetGameObject().GetWorld().Post([self, status] {
        if (HandleAnalytics* h = self.Get()) h->OnDependencies(status);
    });
}

void HandleAnalytics::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        _collection = true;
        _signUpMethod = "Google";
        Engine::Log::Info("analytics", "collection enabled; sign-up method ", _signUpMethod);
    } else {
        Engine::Log::Warning("analytics", "could not resolve all dependencies: ", StatusName(status));
    }
}

void HandleAnalytics::OnApplicationQuit() {
    if (_instance.Get() != this || _disposed) return;
    _disposed = true;
    Engine::Log::Info("analytics", "service disposed");
}

void AttributionManager::Start() {
    // The token is a setting of the data folder, never a literal of the code.
    if (std::string token = Sdk::ServiceSetting("attributionAppToken", "attribution", "app token"); !token.empty()) {
        // Assigned only when the setting has a value, so a token already set on the component
        // survives a missing one.
        appToken_AND = token;
    }
    nlohmann::ordered_json params;
    params["environment"] = "production";
    params["logLevel"] = "verbose";
    params["appTokenSet"] = !appToken_AND.empty();  // the token itself is never written out
    _started = _log.Append("sdk_start", params);
    Engine::Log::Debug("attribution", "started (", appToken_AND.empty() ? "no app token" : "app token set", ")");
}

}  // namespace Plugins
