// The catalogue reader on any text: null with a message, or a catalogue of the fifteen entries.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "game/data/CharacterData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string error;
    auto catalogue = Data::CharacterData::Parse(std::string(Fuzz::Text(data, size)), "catalogue.json", error,
                                                [](const std::string&) { return true; });
    if (!catalogue) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (catalogue->data.size() != Data::CharacterData::kEntries) std::abort();
    return 0;
}
