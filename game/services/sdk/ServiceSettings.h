// The keys and tokens of the outside services, read from `services.json` in the data folder:
//   {"sdkKeyIS": "<ad-mediation app key>", "attributionAppToken": "<attribution app token>"}
// They are settings, never literals of the code, and never written to the log.
//   std::string key = Plugins::Sdk::ServiceSetting("sdkKeyIS", "ads", "app key");   // "" when not set
#pragma once
#include <string>

namespace Plugins::Sdk {

inline constexpr const char* kServicesFile = "services.json";

// The string stored under `key` in services.json, or "" when the file, the key or a string value
// is missing. A file that is not a JSON object, or a value of another type, is one warning under
// the log tag `tag`, ending "; no <what>" (never the value).
[[nodiscard]] std::string ServiceSetting(const std::string& key, const char* tag, const char* what);

}  // namespace Plugins::Sdk
