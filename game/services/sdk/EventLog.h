// The local stand-in of the analytics and attribution services: one JSON object per line,
//   {"time": "2026-12-23T15:04:05Z", "event": "<name>", "params": {...}}
// appended to a file in the data folder. A full disk or an unwritable file drops the event with
// one log line (per file, until a write works again); the game never stops for it.
//   Plugins::Sdk::EventLog analytics("analytics.jsonl");
//   analytics.Append("V100_PLAY_001_1_NEW_CHAR");
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Plugins::Sdk {

class EventLog {
public:
    explicit EventLog(std::string fileName) : _fileName(std::move(fileName)) {}

    // False when the line could not be written (it is dropped).
    bool Append(const std::string& event, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
    // The file's path in the current data folder.
    [[nodiscard]] std::string Path() const;

    // "YYYY-MM-DDTHH:MM:SSZ" of now, UTC.
    [[nodiscard]] static std::string NowIso8601();

private:
    std::string _fileName;
    bool _failing = false;  // the last write failed: the next failure is not logged again
};

}  // namespace Plugins::Sdk
