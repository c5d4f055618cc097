/*
 * Gives a character without a look a random preset and writes it to the store as both her worn and
 * her first-time items.
 */
#include "game/characters/StartingLook.h"

#include "engine/math/Random.h"
#include "game/data/GameData.h"

namespace Controller {

int StartingLook::GiveIfNew(int characterId) {
    if (Data::GameData::GetFirstTimeCharacter(characterId)) return -1;
    int index = Engine::Random::Range(0, static_cast<int>(kPresets.size()));
    Give(characterId, index);
    return index;
}

void StartingLook::Give(int characterId, int index) {
    using Data::GameData;
    // Looked up before the transaction opens, so a bad index throws with nothing written.
    const Preset& p = kPresets.at(static_cast<size_t>(index));
    // Groups the flag with the items. A flag stored alone would make GiveIfNew return -1 from then
    // on, leaving her without a look.
    auto t = GameData::Transaction();
    GameData::SetFirstTimeCharacter(characterId);
    GameData::SetCharacterPart(characterId, 0, p.eyes);
    GameData::SetCharacterPart(characterId, 1, "EB0");
    GameData::SetCharacterPart(characterId, 3, "MO_NORMAL_0");
    GameData::SetCharacterPart(characterId, 4, p.hair);
    GameData::SetCharacterPart(characterId, 5, p.top);
    GameData::SetCharacterPart(characterId, 6, p.bottom);
    GameData::SetCharacterPart(characterId, 8, "S_NORMAL_0");
    // These four are the parts whose default DefaultSkin reads from the store.
    GameData::SetCharacterFirstTimePart(characterId, 0, p.eyes);
    GameData::SetCharacterFirstTimePart(characterId, 4, p.hair);
    GameData::SetCharacterFirstTimePart(characterId, 5, p.top);
    GameData::SetCharacterFirstTimePart(characterId, 6, p.bottom);
    t.Commit();
}

}  // namespace Controller
