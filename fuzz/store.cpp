// Opening a damaged settings.db or default_prefs.db: the first byte picks the file, the rest is
// its content. The store opens (a damaged one moved aside and salvaged into a fresh store) or is
// refused, and an open store reads and writes without crashing.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzInput.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    // A folder of its own each time: a damaged store leaves its copy aside.
    const std::filesystem::path dir = std::filesystem::path(Fuzz::Folder()) / "store";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bytes(Fuzz::Text(data + 1, size - 1));
    if (data[0] % 2 == 0) {
        const std::string path = (dir / "settings.db").string();
        Fuzz::WriteFile(path, bytes);
        auto store = Engine::SettingsStore::Open(path);
        if (!store) return 0;
        (void)store->GetInt("Level", 0);
        (void)store->GetBool("Music", true);
        (void)store->GetString("CharacterPart_0_0", "ZUX");
        Engine::SettingsStore::Transaction t(*store);
        store->SetInt("Heart", 50);
        store->SetString("CharacterPart_0_0", "EY1");
        if (!t.Commit() && !store->IsReadOnly()) std::abort();
        if (!store->IsReadOnly() && store->GetInt("Heart", 0) != 50) std::abort();
    } else {
        Fuzz::WriteFile((dir / Engine::DefaultPreferences::kFile).string(), bytes);
        Engine::DataFolder::Set(dir.string());
        (void)Engine::DefaultPreferences::GetString("IABTCF_PurposeConsents", "");
        (void)Engine::DefaultPreferences::SetString("IABTCF_PurposeConsents", "1111");
        Engine::DefaultPreferences::Close();
    }
    return 0;
}
