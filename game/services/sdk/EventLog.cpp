/*
 * Builds one JSON line for an event, stamped with the current UTC time, and appends it to a file
 * whose path is worked out again at each call. The _failing flag carries over between calls, so a
 * run of failed writes gives one warning and a successful write rearms it.
 */
#include "game/services/sdk/EventLog.h"

#include <ctime>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"

namespace Plugins::Sdk {

std::string EventLog::NowIso8601() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

std::string EventLog::Path() const { return Engine::DataFolder::File(_fileName); }

bool EventLog::Append(const std::string& event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["time"] = NowIso8601();
    line["event"] = event;
    // A null params is written as {}, so the field stays an object.
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
    std::string text = line.dump() + "\n";
    std::string path = Path();
    // An empty data folder path counts as a failed write and skips the append.
    bool ok = !Engine::DataFolder::Path().empty() && Engine::FileSystem::AppendFile(path, text);
    if (!ok) {
        if (!_failing) Engine::Log::Warning("services", "dropped event ", event, ": cannot write ", path);
        _failing = true;
        return false;
    }
    _failing = false;
    return true;
}

}  // namespace Plugins::Sdk
