// The services.json reader on any bytes, through the data folder as the game reads it.
#include <filesystem>

#include "FuzzInput.h"
#include "engine/storage/DataFolder.h"
#include "game/services/HandleAnalytics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::DataFolder::Set(Fuzz::WriteInput("services.json", Fuzz::Text(data, size)));
    {
        Plugins::AttributionManager attribution;
        attribution.Start();
    }
    std::error_code ec;
    std::filesystem::remove(Engine::DataFolder::File("attribution.jsonl"), ec);  // keep the folder small
    return 0;
}
