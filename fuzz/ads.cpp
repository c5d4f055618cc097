// The ads.json reader on any bytes: settings always come back, each field valid or its default.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "game/services/sdk/MediationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string& dir = Fuzz::WriteInput(Plugins::Sdk::MediationService::kSettingsFile, Fuzz::Text(data, size));
    auto s = Plugins::Sdk::AdsSettings::Load(dir + "/" + Plugins::Sdk::MediationService::kSettingsFile);
    if (!std::isfinite(s.duration) || (s.availableAfter && !std::isfinite(*s.availableAfter))) std::abort();
    return 0;
}
