/*
 * Works out which skin name each part of a doll wears and merges the names into one skin. StoredId
 * and DefaultSkin supply the normal choice, and ReturningBottom supplies the bottom once a
 * one-piece top is gone. Build then takes the finished array. No state is kept here: the answers
 * come from the arguments and the store.
 */
#include "game/characters/Dressing.h"

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "game/data/GameData.h"

namespace Controller::Dressing {

using Data::CharacterData;
using Data::GameData;

bool Carries(const std::string& skin, const char* marker) { return skin.find(marker) != std::string::npos; }

std::optional<std::string> StoredId(int characterId, int part) {
    std::string stored = GameData::GetCharacterPart(characterId, part);
    // The sentinel is tested before the id table is applied. The two empty-looking results differ:
    // nullopt makes callers skip the part, while "" makes them ask for its default.
    if (stored == GameData::kNeverStored) return std::nullopt;
    stored = CharacterData::ReplaceStoredId(stored);
    return stored == "ICON_NULL" ? std::string() : CharacterData::Upper(stored);
}

std::string DefaultSkin(int characterId, int part, const std::string& top) {
    switch (part) {
        case 0: return "Mat/" + GameData::GetCharacterFirstTimePart(characterId, 0);
        case 1: return "Longmay/EB0";
        case 3: return "Mieng/MO_NORMAL_0";
        case 4: return "Toc/" + GameData::GetCharacterFirstTimePart(characterId, 4);
        case 5: return "Ao/" + GameData::GetCharacterFirstTimePart(characterId, 5);
        // A top of "Ao/JS1" gives no bottom at all, not a hidden one.
        case 6: return Carries(top, "JS") ? "" : "Quan/" + GameData::GetCharacterFirstTimePart(characterId, 6);
        case 8: return "Giay/S_NORMAL_0";
        default: return "";
    }
}

std::string ReturningBottom(int characterId, const std::string& top) {
    const std::string stored = GameData::GetCharacterPart(characterId, 6);
    if (stored == GameData::kNeverStored) return "";
    if (stored.empty() || stored == "ICON_NULL") return DefaultSkin(characterId, 6, top);
    return "Quan/" + CharacterData::Upper(stored);
}

void Build(Engine::Skin& out, const Engine::SkeletonData& rig, const Skins& skins) {
    // Starts from a fresh skin, so items from an earlier build do not linger.
    out = Engine::Skin("skin");
    if (const Engine::Skin* body = rig.FindSkin("body/body")) out.AddSkin(*body);
    for (const std::string& name : skins) {
        if (name.empty()) continue;
        if (const Engine::Skin* part = rig.FindSkin(name)) out.AddSkin(*part);
    }
}

}  // namespace Controller::Dressing
