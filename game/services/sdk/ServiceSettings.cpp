/*
 * Looks up one string in the services file, reading and parsing the file afresh at each call, so
 * an edit shows at the next lookup.
 */
#include "game/services/sdk/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace Plugins::Sdk {

std::string ServiceSetting(const std::string& key, const char* tag, const char* what) {
    const std::string path = Engine::DataFolder::File(kServicesFile);
    std::string text;
    // A missing or unreadable file is treated as "not set" and gives no warning.
    if (!Engine::FileSystem::Exists(path) || !Engine::FileSystem::ReadFile(path, text)) return "";
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Text that fails to parse is told apart from valid JSON of the wrong kind, such as [1, 2], so
    // the warning fits the cause.
    if (doc.is_discarded()) {
        Engine::Log::Warning(tag, kServicesFile, " is not valid JSON; no ", what);
        return "";
    }
    if (!doc.is_object()) {
        Engine::Log::Warning(tag, kServicesFile, " should hold a JSON object, found ", doc.type_name(), "; no ", what);
        return "";
    }
    auto it = doc.find(key);
    if (it == doc.end()) return "";
    // An absent key is silent, but a key present with null or a number gets a warning.
    if (!it->is_string()) {
        Engine::Log::Warning(tag, kServicesFile, ": ", key, " should be a string, found ", it->type_name(), "; no ",
                             what);
        return "";
    }
    return it->get<std::string>();
}

}  // namespace Plugins::Sdk
