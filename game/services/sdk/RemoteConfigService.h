// The local stand-in of the remote-configuration service: local defaults, and a fetch that reads
// `remote_config.json` in the data folder (an object of keys to values:
// {"ConfigShowRewardedAd": "2"}; a missing or malformed file is a failed fetch).
//   auto* rc = Plugins::Sdk::RemoteConfigService::Instance();
//   rc->SetDefaults({{"ConfigShowRewardedAd", "1"}});
//   rc->FetchAsync(0.0, [rc] { if (rc->LastFetchStatus() == FetchStatus::Success) { rc->ActivateAsync(); ... } });
// The fetch answers from the service's own per-frame update, on the main thread.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/core/Singletons.h"

namespace Plugins::Sdk {

enum class FetchStatus { Success, Failure, Pending };

class RemoteConfigService : public Core::DontDestroy<RemoteConfigService> {
public:
    static constexpr const char* kFile = "remote_config.json";

    void SetDefaults(const std::map<std::string, std::string>& defaults);
    // `cacheExpiration` in seconds (0: always from the source). `done` runs when the fetch ends.
    void FetchAsync(double cacheExpiration, std::function<void()> done);
    [[nodiscard]] FetchStatus LastFetchStatus() const { return _status; }
    // Makes the fetched values the active ones.
    void ActivateAsync();
    // The active value as text (a number as its decimal text), else the default, else "".
    [[nodiscard]] std::string GetValue(const std::string& key) const;

    void Update() override;

private:
    std::map<std::string, std::string> _defaults, _fetched, _active;
    std::function<void()> _done;
    bool _fetching = false;
    FetchStatus _status = FetchStatus::Pending;
};

}  // namespace Plugins::Sdk
