// What the play-scene rig and the home characters share when they dress a doll: the stored item
// a part is dressed with, the part's default when nothing is chosen, and the combined skin.
//   if (auto id = Dressing::StoredId(characterId, p)) SetData(p, *id, false);
//   Dressing::Build(skin, *skeletonData, skins);
#pragma once
#include <array>
#include <optional>
#include <string>

#include "game/data/CharacterData.h"

namespace Engine {
class SkeletonData;
class Skin;
}  // namespace Engine

namespace Controller::Dressing {

using Skins = std::array<std::string, Data::CharacterData::kParts>;

// Whether a worn skin name carries a marker ("JS", "V1" ...): a case-sensitive substring test; an
// empty entry carries nothing.
[[nodiscard]] bool Carries(const std::string& skin, const char* marker);
// The id part `part` of the character is dressed with from the store: none for the sentinel
// (never stored: the part is skipped), "" for "ICON_NULL" (her default), else the stored id after
// the stored-id table, in upper case.
[[nodiscard]] std::optional<std::string> StoredId(int characterId, int part);
// The skin of a part with nothing chosen: eyes, hair, top and bottom from her first-time items
// (as stored), the fixed eyebrows, mouth and shoes, nothing elsewhere; no bottom under a
// one-piece `top` skin.
[[nodiscard]] std::string DefaultSkin(int characterId, int part, const std::string& top);
// The bottom that comes back when the top is no longer a one-piece outfit: her stored bottom
// ("Quan/" + the stored id in upper case; her default when she chose nothing), or "" when no
// bottom was ever stored.
[[nodiscard]] std::string ReturningBottom(int characterId, const std::string& top);
// "skin": "body/body" plus every non-empty entry in part order; entries the rig has no skin for
// are left out.
void Build(Engine::Skin& out, const Engine::SkeletonData& rig, const Skins& skins);

}  // namespace Controller::Dressing
