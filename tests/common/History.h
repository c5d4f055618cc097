// A long history of play in a data folder, made as play makes it: `dolls` made-over dolls, each
// with her first-time flag and starting look, her fourteen chosen items (the combed hair among
// her defaults), her steps done and her photo, and doll `dolls` (the next one) with the starting
// look the home screen gave her. The photos are links to one PNG (`photo`), so that a thousand of
// them take the room of one. For the benchmarks and the kill trials.
//   std::string error;
//   if (!History::Make(dir, 1000, photoPath, catalogue, error)) ...
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/storage/SettingsStore.h"
#include "game/characters/StartingLook.h"
#include "game/data/CharacterData.h"

namespace History {

// Writes `dir`/settings.db (in one transaction, over what it holds) and `dir`/<n>.png for
// n < dolls. False, with the reason, when the store or a photo cannot be made.
inline bool Make(const std::filesystem::path& dir, int dolls, const std::filesystem::path& photo,
                 const Data::CharacterData& catalogue, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int i = 0; i < dolls; ++i) {
        const fs::path to = dir / (std::to_string(i) + ".png");
        fs::remove(to, ec);
        fs::create_hard_link(photo, to, ec);
        if (ec) {
            error = "cannot link " + to.string() + ": " + ec.message();
            return false;
        }
    }
    auto store = Engine::SettingsStore::Open((dir / "settings.db").string());
    if (!store) {
        error = "cannot open " + (dir / "settings.db").string();
        return false;
    }
    const auto key = [](const char* what, int c, int p = -1) {
        return std::string(what) + std::to_string(c) + (p >= 0 ? "_" + std::to_string(p) : "");
    };
    const auto& presets = Controller::StartingLook::kPresets;
    const auto look = [&](int c) {  // as the home screen stores it the first time she is shown
        const auto& preset = presets[static_cast<size_t>(c) % presets.size()];
        store->SetBool(key("FirstTimeCharacter_", c), true);
        const std::array<std::pair<int, const char*>, 7> worn{{{0, preset.eyes}, {1, "EB0"}, {3, "MO_NORMAL_0"}, {4, preset.hair},
                                                               {5, preset.top}, {6, preset.bottom}, {8, "S_NORMAL_0"}}};
        for (const auto& [p, id] : worn) store->SetString(key("CharacterPart_", c, p), id);
        const std::array<std::pair<int, const char*>, 4> first{{{0, preset.eyes}, {4, preset.hair}, {5, preset.top}, {6, preset.bottom}}};
        for (const auto& [p, id] : first) store->SetString(key("CharacterFirstTimePart_", c, p), id);
    };
    Engine::SettingsStore::Transaction t(*store);
    for (int c = 0; c < dolls; ++c) {
        look(c);
        // Her makeover: the comb step's hair among her defaults, an item a part, every step done.
        std::string hair = presets[static_cast<size_t>(c) % presets.size()].hair;
        hair.replace(hair.find("TRUOC"), 5, "SAU");
        store->SetString(key("CharacterFirstTimePart_", c, 4), hair);
        for (int p = 0; p < Data::CharacterData::kParts; ++p) {
            const auto& items = catalogue.data[static_cast<size_t>(p)].data;
            const auto& item = items[static_cast<size_t>(c * 7 + p * 3) % items.size()];
            store->SetString(key("CharacterPart_", c, p), Data::CharacterData::Upper(item.icon));
        }
        store->SetBool(key("PlayNewCharacter_", c), true);
        store->SetInt(key("Current_CharacterStep_", c), 21);
        store->SetInt(key("CharacterStep_", c), 21);
    }
    look(dolls);
    store->SetInt("Level", dolls);
    store->SetInt("Heart", 50 + 3 * dolls);
    if (dolls > 0) {
        store->SetBool("CompleteTut", true);
        for (int s = 0; s < 7; ++s) store->SetBool(key("SkinCareHintDone_", s), true);
    }
    if (!t.Commit()) {
        error = "cannot write the history into " + (dir / "settings.db").string();
        return false;
    }
    return true;
}

}  // namespace History
