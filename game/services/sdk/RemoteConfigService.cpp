/*
 * Keeps three layers of text values: defaults, the last successful fetch, and the active ones that
 * GetValue prefers. FetchAsync just records a request; the next Update reads the file, sets the
 * status and runs the callback. Fetched values stay invisible to GetValue until ActivateAsync
 * copies them.
 */
#include "game/services/sdk/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace Plugins::Sdk {

void RemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    for (const auto& [key, value] : defaults) _defaults[key] = value;
}

void RemoteConfigService::FetchAsync(double cacheExpiration, std::function<void()> done) {
    (void)cacheExpiration;  // the local file is always read again
    // A second fetch before the next update replaces the first callback, which then does not run.
    _done = std::move(done);
    _fetching = true;
    _status = FetchStatus::Pending;
}

void RemoteConfigService::ActivateAsync() {
    // This merges: a key that is gone from a later fetch keeps its earlier active value.
    for (const auto& [key, value] : _fetched) _active[key] = value;
}

std::string RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return "";
}

void RemoteConfigService::Update() {
    if (!_fetching) return;
    _fetching = false;
    const std::string path = Engine::DataFolder::File(kFile);
    std::string text;
    nlohmann::json doc;
    if (Engine::FileSystem::Exists(path) && Engine::FileSystem::ReadFile(path, text)) {
        doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    }
    if (!doc.is_object()) {
        _status = FetchStatus::Failure;
        Engine::Log::Info("remote-config", "fetch failed: ", path, text.empty() ? " not found" : " is not a JSON object");
    } else {
        _status = FetchStatus::Success;
        _fetched.clear();
        // Strings are stored without quotes, other values as JSON text: 2 becomes "2", true
        // becomes "true".
        for (auto& [key, v] : doc.items()) _fetched[key] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    // The callback is moved out first, so it can call FetchAsync again without its new callback
    // being cleared.
    std::function<void()> done = std::move(_done);
    _done = nullptr;
    if (done) done();
}

}  // namespace Plugins::Sdk
