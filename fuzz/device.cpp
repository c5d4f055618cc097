// The device.json reader on any bytes, through the data folder as the game reads it.
#include "FuzzInput.h"
#include "engine/device/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::Device::Load(Fuzz::WriteInput(Engine::Device::kOverridesFile, Fuzz::Text(data, size)));
    (void)Engine::Device::Model();
    (void)Engine::Device::SystemLanguage();
    (void)Engine::Device::IsInternetReachable();
    (void)Engine::Device::PhotoLibraryPermission();
    return 0;
}
