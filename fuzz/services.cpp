// The services.json reader on any bytes, through the data folder as the services read it: each
// key gives its text or "".
#include "FuzzInput.h"
#include "engine/storage/DataFolder.h"
#include "game/services/sdk/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::DataFolder::Set(Fuzz::WriteInput("services.json", Fuzz::Text(data, size)));
    (void)Plugins::Sdk::ServiceSetting("sdkKeyIS", "ads", "app key");
    (void)Plugins::Sdk::ServiceSetting("attributionAppToken", "attribution", "app token");
    return 0;
}
