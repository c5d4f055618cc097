// The ads.json reader on any bytes: settings always come back, each field valid or its default,
// every time within its range (the video card always ends).
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "game/services/sdk/MediationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string& dir = Fuzz::WriteInput(Plugins::Sdk::MediationService::kSettingsFile, Fuzz::Text(data, size));
    auto s = Plugins::Sdk::AdsSettings::Load(dir + "/" + Plugins::Sdk::MediationService::kSettingsFile);
    using Plugins::Sdk::AdsSettings;
    if (!std::isfinite(s.duration) || s.duration < 0.0 || s.duration > AdsSettings::kMaxDuration) std::abort();
    if (s.availableAfter && !(*s.availableAfter >= 0.0 && *s.availableAfter <= AdsSettings::kMaxAvailableAfter)) {
        std::abort();
    }
    if (s.revenue && !(*s.revenue >= 0.0 && *s.revenue <= AdsSettings::kMaxRevenue)) std::abort();
    return 0;
}
