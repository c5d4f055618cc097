// The item catalogue: for each of the fourteen body parts (entries 0..13) and the backgrounds
// (entry 14), the items the player can pick, in list order; plus the tables every rig shares.
//   if (!Data::CharacterData::LoadShared(error)) { ... }     // start-up: stops on a bad catalogue
//   const auto& catalogue = Data::CharacterData::Shared();
//   int cell = catalogue.Index(Data::GameData::GetCharacterPart(id, part));   // 0 = the none cell
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Steps.h"
#include "game/data/UnlockType.h"

namespace Data {

struct CharacterDataInfo {
    UnlockType unlockedType = UnlockType::Unlocked;  // values outside the enumeration load as Unlocked
    int price = 0;       // hearts, for Heart items
    int packId = 0;      // themed set, 0 for none; for a background, the play screen's effect
    std::string icon;    // the icon sprite's name: the item's id, as authored (never empty)
    // A background's ground line: picture pixels from the top of its 1080 x 1920 picture, where
    // the soles of a figure standing in the middle of the scenery go. Backgrounds only.
    float ground = 0.0f;
};

struct TotalData {
    std::string skinName;  // an authored label; nothing reads it
    std::vector<CharacterDataInfo> data;
};

class CharacterData {
public:
    static constexpr int kParts = Steps::kDressingCount;  // body parts 0..13, one dressing step each
    static constexpr int kBackgrounds = kParts;            // the entry after the parts holds the backgrounds
    static constexpr int kEntries = kBackgrounds + 1;
    // A background's full picture is authored 1080 x 1920 pixels (its ground line counts in them).
    static constexpr float kPictureHeight = 1920.0f;

    // Part id -> the prefix of that part's skins in the rig. The dressing step is part id + 7.
    static constexpr std::array<std::string_view, kParts> kPartNames{
        "Mat", "Longmay", "Phanma", "Mieng", "Toc", "Ao", "Quan",
        "Tat", "Giay", "Phukiendau", "Phukienmat", "Khuyentai", "Vongco", "Phukiencamtay"};
    static_assert(!kPartNames.back().empty(), "every body part has its rig prefix");

    struct DefaultId {
        int part;
        std::string_view id;
    };
    // Items the rigs show without them being in the lists: the defaults and the first-time
    // presets (the starting hairs before and after combing). The rig holds a skin for each.
    static constexpr std::array<DefaultId, 20> kDefaultIds{{
        {0, "EY_NORMAL_0"}, {0, "EY_NORMAL_1"}, {0, "EY_NORMAL_2"},
        {1, "EB0"}, {3, "MO_NORMAL_0"},
        {4, "FH_NORMAL0_TRUOC"}, {4, "FH_NORMAL3_TRUOC"}, {4, "FH_NORMAL4_TRUOC"},
        {4, "MH_NORMAL1_TRUOC"}, {4, "MH_NORMAL2_TRUOC"},
        {4, "FH_NORMAL0_SAU"}, {4, "FH_NORMAL3_SAU"}, {4, "FH_NORMAL4_SAU"},
        {4, "MH_NORMAL1_SAU"}, {4, "MH_NORMAL2_SAU"},
        {5, "SH_NORMAL_0"}, {5, "SH_NORMAL_1"}, {6, "SK_NORMAL_0"}, {6, "SK_NORMAL_1"},
        {8, "S_NORMAL_0"},
    }};

    struct Replacement {
        std::string_view stored;
        std::string_view replacement;
    };
    // Stored ids of retired items and the item shown in their place.
    static constexpr std::array<Replacement, 24> kStoredIdTable{{
        {"AE3", "rr1"}, {"AE4", "rr4"}, {"AE5", "rr5"}, {"AE6", "rr6"}, {"AE13", "rr13"},
        {"AE17", "rr17"}, {"AE19", "rr19"}, {"AE20", "rr20"}, {"AE_V1", "rr_v1"}, {"AE_V2", "rr_v2"},
        {"AE_V3", "rr_v3"}, {"AE_V4", "rr_v4"}, {"AE_V5", "rr_v5"}, {"B2", "f2"}, {"B7", "f7"},
        {"B8", "f8"}, {"B9", "f9"}, {"B12", "f12"}, {"B13", "f13"}, {"B14", "f14"}, {"B16", "f16"},
        {"B18", "f18"}, {"B_V2", "f_v2"}, {"B_v5", "f_v5"},
    }};

    std::vector<TotalData> data;    // 0..13 parts, 14 backgrounds
    std::vector<std::string> bgUi;  // one thumbnail name per background, in entry 14's order

    // Whether the art named (a path under the art folder, without extension) exists. Empty:
    // look for its PNG in the art folder.
    using ArtExists = std::function<bool(const std::string& artName)>;
    // The art's PNG is in the art folder (the default ArtExists of the authored tables).
    [[nodiscard]] static bool ArtFileExists(const std::string& artName);

    // Reads and checks the authored catalogue (JSON). Null with a one-line message naming the
    // file and the entry when it is malformed or inconsistent: not 15 entries, an item without
    // an icon or without its art, an id used twice (ignoring case), a mistyped or unknown field,
    // a background without its ground line or with one outside its picture, a thumbnail count
    // that differs from the backgrounds'. An unlock type outside the
    // enumeration loads as Unlocked, with a warning.
    static std::unique_ptr<CharacterData> Load(const std::string& path, std::string& error,
                                               const ArtExists& artExists = {});
    static std::unique_ptr<CharacterData> Parse(const std::string& text, const std::string& fileName,
                                                std::string& error, const ArtExists& artExists = {});

    // The game's catalogue (assets/data/catalogue.json), loaded once. Start-up calls LoadShared
    // and stops on false; Shared() loads it on first use when start-up did not (tests), and
    // gives an empty catalogue, with an error line, when it is bad. Valid for the whole run.
    static bool LoadShared(std::string& error);
    [[nodiscard]] static const CharacterData& Shared();
    [[nodiscard]] static std::string DefaultPath();

    // Art names: a part item's icon, a background's full picture, a background's thumbnail.
    [[nodiscard]] static std::string IconArt(int entry, const std::string& icon);
    // The side of an item icon's tile, art pixels; an icon drawn larger (the hair ones) carries
    // transparent margins round its tile, so that its list cell can show it larger.
    static constexpr int kIconTile = 200;
    [[nodiscard]] static std::string ThumbnailArt(const std::string& name);

    // The list cell showing the item with stored id `s`: 0 (the none cell) for the sentinel,
    // for defaults and for the starting hairs, else the first item (entries 0..14 in order)
    // whose icon equals `s` ignoring case, plus 1; 0 when nothing matches.
    [[nodiscard]] int Index(const std::string& s) const;
    // The replacement of a stored id from kStoredIdTable (a row matches the id in its all
    // upper-case or all lower-case form), or `stored` unchanged.
    [[nodiscard]] static std::string ReplaceStoredId(const std::string& stored);

    [[nodiscard]] int ItemCount(int entry) const {
        return entry >= 0 && entry < static_cast<int>(data.size()) ? static_cast<int>(data[static_cast<size_t>(entry)].data.size()) : 0;
    }

    [[nodiscard]] static std::string Upper(std::string s);
    [[nodiscard]] static std::string Lower(std::string s);
};

}  // namespace Data
