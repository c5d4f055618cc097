// The item catalogue: for each of the fourteen body parts (entries 0..13) and the backgrounds
// (entry 14), the items the player can pick, in list order.
//   auto catalogue = Data::CharacterData::Load(path, error);   // null + error naming the entry
//   int n = catalogue->ItemCount(partId);
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/UnlockType.h"

namespace Data {

struct CharacterDataInfo {
    UnlockType unlockedType = UnlockType::Unlocked;
    int price = 0;       // hearts, for Heart items
    int packId = 0;      // themed set, 0 for none
    std::string icon;    // the icon sprite's name: the item's id
};

struct TotalData {
    std::string skinName;
    std::vector<CharacterDataInfo> data;
};

class CharacterData {
public:
    static constexpr int kBackgrounds = 14;

    std::vector<TotalData> data;   // 0..13 parts, 14 backgrounds
    std::vector<std::string> bgUi;  // one thumbnail per background

    // Reads the authored catalogue (JSON). Null with a message naming the file and the entry
    // when it is malformed.
    static std::unique_ptr<CharacterData> Load(const std::string& path, std::string& error);
    static std::unique_ptr<CharacterData> Parse(const std::string& text, const std::string& fileName, std::string& error);

    [[nodiscard]] int ItemCount(int entry) const {
        return entry >= 0 && entry < static_cast<int>(data.size()) ? static_cast<int>(data[static_cast<size_t>(entry)].data.size()) : 0;
    }
};

}  // namespace Data
