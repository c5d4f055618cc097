// The game's private data folder (settings, photos, the local services' files).
//   DataFolder::Set(DataFolder::Resolve(args.dataDir));   // once, at start-up
//   auto prefs = SettingsStore::Open(DataFolder::File("settings.db"));
#pragma once
#include <string>

namespace Engine {

class DataFolder {
public:
    // `overrideDir` when it is not empty (--data-dir), else $XDG_DATA_HOME/lumetta when that is an
    // absolute path, else $HOME/.local/share/lumetta (the account's home when HOME is unset).
    // Creates the folder; a folder that cannot be created is logged and still returned.
    static std::string Resolve(const std::string& overrideDir);

    // The process-wide current folder; empty until Set. Safe to read from any thread.
    static void Set(const std::string& path);
    [[nodiscard]] static std::string Path();
    // `name` inside the current folder.
    [[nodiscard]] static std::string File(const std::string& name);
};

}  // namespace Engine
