// The remote_config.json reader on any bytes, through the data folder as the game fetches it:
// the fetch ends, failed or with the file's values.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/storage/DataFolder.h"
#include "game/services/sdk/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using Plugins::Sdk::FetchStatus;
    using Plugins::Sdk::RemoteConfigService;
    Engine::DataFolder::Set(Fuzz::WriteInput(RemoteConfigService::kFile, Fuzz::Text(data, size)));
    RemoteConfigService config;
    config.SetDefaults({{"ConfigShowRewardedAd", "1"}});
    bool done = false;
    config.FetchAsync(0.0, [&done] { done = true; });
    config.Update();
    if (!done || config.LastFetchStatus() == FetchStatus::Pending) std::abort();
    config.ActivateAsync();
    (void)config.GetValue("ConfigShowRewardedAd");
    return 0;
}
