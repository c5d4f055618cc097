// The platform's default preferences: the store that consent tools write their IAB TCF strings
// to (on Android the app's default shared preferences). Here a store of its own,
// `default_prefs.db` in the data folder, with the schema of the stored settings.
//   DefaultPreferences::SetString("IABTCF_PurposeConsents", "1111111111");
//   std::string s = DefaultPreferences::GetString("IABTCF_PurposeConsents", "");
// Main thread only. The file follows the current data folder: it is opened on first use and
// opened again when the folder changes or the file has gone.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

namespace Engine {

class DefaultPreferences {
public:
    static constexpr const char* kFile = "default_prefs.db";

    // `def` when the key is absent or the store cannot be opened.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view def);
    // False (with a log line) when the value could not be stored.
    static bool SetString(std::string_view key, std::string_view value);
    // Several strings in one durable commit: all of them are stored, or none (false).
    static bool SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values);
    static bool DeleteKey(std::string_view key);
    // Closes the file (it opens again on the next use).
    static void Close();
};

}  // namespace Engine
