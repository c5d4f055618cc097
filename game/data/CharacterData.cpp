/*
 * Turns the catalogue's JSON text into a checked CharacterData and looks stored ids up in it. Load
 * reads the file and passes its text to Parse, which gives up at the first fault with a message
 * and null, so a half-filled catalogue never gets out. LoadShared puts a good result in the one
 * pointer that Shared hands out. Parse refuses ids that differ only in case, and Index relies on
 * that to find at most one item. Index does not apply the table of retired ids; ReplaceStoredId is
 * a separate step for the caller.
 */
#include "game/data/CharacterData.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Data {
namespace {

using Json = nlohmann::json;


// Case-sensitive, unlike the icon comparison below: "normal" does not contain "NORMAL".
bool Contains(const std::string& s, std::string_view marker) { return s.find(marker) != std::string::npos; }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative value, which a plain char
        // holding a non-ASCII byte can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Reads the optional int field `key` of `obj` into `out`; false when it is there but not an int.
bool ReadInt(const Json& obj, const char* key, int& out) {
    // A missing field counts as success and leaves `out` alone, so the caller's initial value is
    // the default. A number written with a fraction, such as 5.0, is not an integer to the parser
    // and fails.
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

// The first key of `obj` that is not in `known`, or "".
std::string UnknownField(const Json& obj, std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) return it.key();
    }
    return "";
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Empty until the first successful LoadShared, or until Shared has to fall back on an empty
// catalogue.
std::unique_ptr<CharacterData> _shared;

}  // namespace

std::string CharacterData::Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string CharacterData::Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only entry 14 has its own folder: an icon "x" gives "backgrounds/x" for entry 14 and "icons/x"
// for entry 5.
std::string CharacterData::IconArt(int entry, const std::string& icon) {
    return (entry == kBackgrounds ? "backgrounds/" : "icons/") + icon;
}

std::string CharacterData::ThumbnailArt(const std::string& name) { return "backgrounds/thumbs/" + name; }

bool CharacterData::ArtFileExists(const std::string& artName) {
    return Engine::FileSystem::Exists(Engine::Assets::ArtFile(artName));
}

std::string CharacterData::DefaultPath() { return Engine::Assets::File("data/catalogue.json"); }

std::unique_ptr<CharacterData> CharacterData::Load(const std::string& path, std::string& error,
                                                   const ArtExists& artExists) {
    std::string text;
    if (!Engine::FileSystem::ReadFile(path, text)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return Parse(text, path, error, artExists);
}

std::unique_ptr<CharacterData> CharacterData::Parse(const std::string& text, const std::string& fileName,
                                                    std::string& error, const ArtExists& artExists) {
    // An empty function selects the look-up on disk, while a caller's own function lets Parse run
    // without art files. The const reference keeps the chosen function alive until Parse returns.
    const ArtExists& hasArt = artExists ? artExists : ArtExists(ArtFileExists);
    // Builds the message and returns a null pointer, so each check can end with `return
    // fail(...)`. With a place it reads "file: data[3].data[2]: the item has no icon"; an empty
    // `where` drops the middle part.
    auto fail = [&](const std::string& where, const std::string& problem) {
        error = fileName + ": " + (where.empty() ? "" : where + ": ") + problem;
        return nullptr;
    };
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("", "not a JSON object");
    if (std::string key = UnknownField(doc, {"data", "bgUi"}); !key.empty()) return fail(key, "unknown field");
    if (!doc.contains("data") || !doc["data"].is_array()) return fail("", "missing the \"data\" list");
    const Json& entries = doc["data"];
    // An entry's position is its meaning (0 to 13 the parts, 14 the backgrounds), so a missing or
    // extra entry would shift the items to the wrong part.
    if (entries.size() != kEntries) {
        return fail("data", "needs " + std::to_string(kEntries) + " entries (the 14 parts, then the backgrounds), has " +
                                std::to_string(entries.size()));
    }

    auto out = std::make_unique<CharacterData>();
    // Declared outside the loop so that ids are unique across all the entries, not just within
    // one; Index searches them all and takes the first match.
    std::map<std::string, std::string> firstUse;  // lower-case id -> where it was first listed
    for (size_t e = 0; e < entries.size(); ++e) {
        const Json& entry = entries[e];
        const std::string where = "data[" + std::to_string(e) + "]";
        if (!entry.is_object() || !entry.contains("data") || !entry["data"].is_array()) {
            return fail(where, "needs a \"data\" list");
        }
        if (std::string key = UnknownField(entry, {"skinName", "data"}); !key.empty()) {
            return fail(where + "." + key, "unknown field");
        }
        TotalData total;
        if (entry.contains("skinName")) {
            if (!entry["skinName"].is_string()) return fail(where + ".skinName", "not a string");
            total.skinName = entry["skinName"].get<std::string>();
        }
        const Json& items = entry["data"];
        for (size_t i = 0; i < items.size(); ++i) {
            const Json& item = items[i];
            const std::string at = where + ".data[" + std::to_string(i) + "]";
            if (!item.is_object()) return fail(at, "not an object");
            const bool background = e == kBackgrounds;
            // The allowed fields depend on the entry: "ground" on a body part's item is refused as
            // unknown.
            if (std::string key = background ? UnknownField(item, {"unlockedType", "price", "packId", "icon", "ground"})
                                             : UnknownField(item, {"unlockedType", "price", "packId", "icon"});
                !key.empty()) {
                return fail(at + "." + key, "unknown field");
            }
            CharacterDataInfo info;
            // The presence test comes first because reading a missing key of a const JSON object
            // with [] is undefined.
            if (!item.contains("icon") || !item["icon"].is_string() || item["icon"].get<std::string>().empty()) {
                return fail(at, "the item has no icon");
            }
            info.icon = item["icon"].get<std::string>();
            const std::string named = at + " " + Quoted(info.icon);
            // emplace leaves an existing key as it is, so `used` points to the first listing and
            // the message can name it. "F2" after "f2" is a duplicate, though each icon keeps its
            // authored spelling.
            auto [used, fresh] = firstUse.emplace(Lower(info.icon), at);
            if (!fresh) return fail(named, "the id is already used by " + used->second);
            if (std::string art = IconArt(static_cast<int>(e), info.icon); !hasArt(art)) {
                return fail(named, "no icon art " + art);
            }
            // An item without "unlockedType" goes into the switch below as 0.
            int type = 0;
            if (!ReadInt(item, "unlockedType", type)) return fail(named + ".unlockedType", "not an int");
            if (!ReadInt(item, "price", info.price)) return fail(named + ".price", "not an int");
            if (!ReadInt(item, "packId", info.packId)) return fail(named + ".packId", "not an int");
            if (background) {
                const auto ground = item.find("ground");
                if (ground == item.end()) return fail(named, "the background has no \"ground\" line");
                // The type is tested before the value, since get<double> throws on something that
                // is not a number. Both ends are allowed: 0 and 1920 pass, 1920.5 fails.
                if (!ground->is_number() || ground->get<double>() < 0.0 || ground->get<double>() > kPictureHeight) {
                    return fail(named + ".ground", "not a height in the picture, 0 to " + std::to_string(int(kPictureHeight)));
                }
                info.ground = ground->get<float>();
            }
            // The one fault that does not reject the catalogue. Type 2, for example, is logged and
            // the item becomes Unlocked; the cast alone would let a value through that the
            // enumeration does not handle.
            switch (static_cast<UnlockType>(type)) {
                case UnlockType::Unlocked:
                case UnlockType::Heart:
                case UnlockType::RewardedAd:
                case UnlockType::DailyReward: info.unlockedType = static_cast<UnlockType>(type); break;
                default:
                    Engine::Log::Warning("CharacterData", fileName, ": ", named, ": unlock type ", type,
                                         " is not one of 0, 1, 3, 4; the item is unlocked");
                    info.unlockedType = UnlockType::Unlocked;
            }
            total.data.push_back(std::move(info));
        }
        out->data.push_back(std::move(total));
    }

    if (doc.contains("bgUi")) {
        if (!doc["bgUi"].is_array()) return fail("bgUi", "not a list");
        for (size_t b = 0; b < doc["bgUi"].size(); ++b) {
            const Json& name = doc["bgUi"][b];
            const std::string at = "bgUi[" + std::to_string(b) + "]";
            if (!name.is_string() || name.get<std::string>().empty()) return fail(at, "needs a thumbnail name");
            std::string art = ThumbnailArt(name.get<std::string>());
            if (!hasArt(art)) return fail(at + " " + Quoted(name.get<std::string>()), "no thumbnail art " + art);
            out->bgUi.push_back(name.get<std::string>());
        }
    }
    // Thumbnails pair with backgrounds by position, so the counts must match. Without a "bgUi"
    // list the count is 0, which passes only if entry 14 is empty too.
    const int backgrounds = out->ItemCount(kBackgrounds);
    if (static_cast<int>(out->bgUi.size()) != backgrounds) {
        return fail("bgUi", "has " + std::to_string(out->bgUi.size()) + " thumbnails but data[14] has " +
                                std::to_string(backgrounds) + " backgrounds");
    }
    return out;
}

bool CharacterData::LoadShared(std::string& error) {
    // Loaded into a local first: on failure the catalogue already in use stays in place.
    auto loaded = Load(DefaultPath(), error);
    if (!loaded) return false;
    _shared = std::move(loaded);
    return true;
}

const CharacterData& CharacterData::Shared() {
    if (!_shared) {
        std::string error;
        if (!LoadShared(error)) {
            Engine::Log::Error("CharacterData", error);
            // Storing an empty catalogue makes the pointer non-null, so later calls neither read
            // the file nor log the error again. With it ItemCount gives 0 for every entry and
            // Index gives 0 for every id.
            _shared = std::make_unique<CharacterData>();
        }
    }
    return *_shared;
}

int CharacterData::Index(const std::string& s) const {
    // These ids give the none cell before any list is searched, even if an item's icon has the
    // same name. "FH_NORMAL0_SAU" matches by "NORMAL" already; the match is case-sensitive.
    if (s == "ZUX" || Contains(s, "NORMAL") || s == "EB0" || Contains(s, "TRUOC") || Contains(s, "SAU")) return 0;
    for (const TotalData& entry : data) {
        for (size_t k = 0; k < entry.data.size(); ++k) {
            // The result is the position within the item's own entry plus 1, as cell 0 is the none
            // cell: the third item of any entry gives 3. It does not tell which entry matched.
            if (EqualsIgnoringCase(entry.data[k].icon, s)) return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

std::string CharacterData::ReplaceStoredId(const std::string& stored) {
    for (const Replacement& row : kStoredIdTable) {
        const std::string id(row.stored);
        // Compares with the row's id in both forms and not with case ignored: for the row "AE_V1",
        // both "AE_V1" and "ae_v1" become "rr_v1", but "Ae_v1" comes back unchanged.
        if (stored == Upper(id) || stored == Lower(id)) return std::string(row.replacement);
    }
    return stored;
}

}  // namespace Data
