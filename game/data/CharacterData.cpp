#include "game/data/CharacterData.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Data {

std::unique_ptr<CharacterData> CharacterData::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!Engine::FileSystem::ReadFile(path, text)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return Parse(text, path, error);
}

std::unique_ptr<CharacterData> CharacterData::Parse(const std::string& text, const std::string& fileName,
                                                    std::string& error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = fileName + ": not a JSON object";
        return nullptr;
    }
    auto out = std::make_unique<CharacterData>();
    if (!doc.contains("data") || !doc["data"].is_array()) {
        error = fileName + ": missing the \"data\" list";
        return nullptr;
    }
    const auto& entries = doc["data"];
    for (size_t e = 0; e < entries.size(); ++e) {
        const auto& entry = entries[e];
        std::string where = fileName + ": data[" + std::to_string(e) + "]";
        if (!entry.is_object() || !entry.contains("data") || !entry["data"].is_array()) {
            error = where + ": needs a \"data\" list";
            return nullptr;
        }
        TotalData total;
        total.skinName = entry.value("skinName", "");
        for (size_t i = 0; i < entry["data"].size(); ++i) {
            const auto& item = entry["data"][i];
            std::string at = where + ".data[" + std::to_string(i) + "]";
            if (!item.is_object() || !item.contains("icon") || !item["icon"].is_string() || item["icon"].get<std::string>().empty()) {
                error = at + ": needs an \"icon\"";
                return nullptr;
            }
            CharacterDataInfo info;
            info.icon = item["icon"].get<std::string>();
            int type = item.value("unlockedType", 0);
            info.unlockedType = static_cast<UnlockType>(type);
            info.price = item.value("price", 0);
            info.packId = item.value("packId", 0);
            total.data.push_back(std::move(info));
        }
        out->data.push_back(std::move(total));
    }
    if (doc.contains("bgUi") && doc["bgUi"].is_array()) {
        for (const auto& b : doc["bgUi"]) {
            if (b.is_string()) out->bgUi.push_back(b.get<std::string>());
        }
    }
    return out;
}

}  // namespace Data
