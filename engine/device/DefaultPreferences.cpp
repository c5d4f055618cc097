/*
 * Serves each read and write from one process-wide SettingsStore, which Store() checks again on
 * every call, so a changed data folder or a vanished file is noticed before the store is used.
 * With no data folder, values go to an in-memory store instead.
 */
#include "engine/device/DefaultPreferences.h"

#include <memory>

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/SettingsStore.h"

namespace Engine {
namespace {

std::unique_ptr<SettingsStore>& Open() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// The store of the current data folder, or null when it cannot be opened.
SettingsStore* Store() {
    std::unique_ptr<SettingsStore>& store = Open();
    if (DataFolder::Path().empty()) {
        // An in-memory store already open is kept, since opening another would lose what earlier
        // calls stored.
        if (!store || store->GetPath() != ":memory:") store = SettingsStore::Open(":memory:");
        return store.get();
    }
    const std::string path = DataFolder::File(DefaultPreferences::kFile);
    if (!store || store->GetPath() != path || !FileSystem::Exists(path)) {
        // The old store is closed before the new one opens. If opening fails, the pointer stays
        // null and the next call tries again.
        store.reset();
        store = SettingsStore::Open(path);
    }
    return store.get();
}

}  // namespace

std::string DefaultPreferences::GetString(std::string_view key, std::string_view def) {
    SettingsStore* s = Store();
    return s ? s->GetString(key, def) : std::string(def);
}

bool DefaultPreferences::SetString(std::string_view key, std::string_view value) {
    SettingsStore* s = Store();
    return s && s->SetString(key, value);
}

bool DefaultPreferences::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    SettingsStore* s = Store();
    if (!s) return false;
    SettingsStore::Transaction t(*s);
    for (const auto& [key, value] : values) {
        if (!s->SetString(key, value)) return false;  // the transaction rolls back
    }
    return t.Commit();
}

bool DefaultPreferences::DeleteKey(std::string_view key) {
    SettingsStore* s = Store();
    return s && s->DeleteKey(key);
}

void DefaultPreferences::Close() { Open().reset(); }

}  // namespace Engine
