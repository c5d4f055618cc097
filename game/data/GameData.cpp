/*
 * Maps typed getters and setters onto named keys of one settings store held in file-level state,
 * with key names built from character, part or step numbers. Each read or write reaches the store
 * through StoreOrFallback, so calls made before Open or after Close still work, on an in-memory
 * database. Open swaps the store and resets the failure state and warnings kept beside it. Numbers
 * with a legal range pass through InRange when read, which corrects the answer and leaves the
 * stored value alone.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

#include "engine/log/Log.h"
#include "game/core/Format.h"

namespace Data {
namespace {

// Null until Open or the first access, and again after Close.
std::unique_ptr<Engine::SettingsStore> g_store;

// The reference is for immediate use: Open and Close destroy the store behind it.
Engine::SettingsStore& StoreOrFallback() {
    if (!g_store) {
        // Nothing was opened (a tool, a test that forgot): keep the game running on a private
        // in-memory database rather than crash.
        Engine::Log::Warning("GameData", "no settings store is open; using an in-memory one");
        g_store = Engine::SettingsStore::Open(":memory:");
    }
    return *g_store;
}

std::set<std::string> g_warned;  // keys already reported out of range since the store was opened
// Stays set until the next Open, which is what limits OnSaveFailed to one call per opened store.
bool g_savesFailing = false;
bool g_salvaged = false;

void SaveFailed() {
    if (g_savesFailing) return;
    // Set before the event is raised, so a handler that writes and fails again returns at the
    // check above and does not recurse.
    g_savesFailing = true;
    GameData::OnSaveFailed.Invoke();
}

// `value` of `key` brought into lo .. hi, warning once per key when it was outside.
int InRange(const std::string& key, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return value;
    // A Level stored as 12000 is read as 9999 and a Heart of -5 as 0. std::clamp needs lo <= hi,
    // so callers must pass a proper range.
    const int fixed = std::clamp(value, lo, hi);
    if (g_warned.insert(key).second) {
        Engine::Log::Warning("GameData", "'", key, "' is stored as ", value, ", outside ", lo, " .. ", hi, ": read as ",
                             fixed);
    }
    return fixed;
}

// Character 3 gives "CharacterStep_3" here and "Current_CharacterStep_3" below. These texts are
// the keys in players' saved stores, so changing one loses the progress saved under it.
std::string StepKey(int characterId) { return Core::Format("{0}_{1}", "CharacterStep", characterId); }
std::string CurrentStepKey(int characterId) { return Core::Format("Current_{0}_{1}", "CharacterStep", characterId); }

std::string Lower(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool GameData::Open(const std::string& path) {
    g_warned.clear();
    g_savesFailing = false;
    g_store = Engine::SettingsStore::Open(path);
    if (!g_store) {
        Engine::Log::Error("GameData", "cannot open ", path, "; progress will not be kept");
        // The fallback is in place before SaveFailed runs, so a handler of the event can already
        // read and write settings.
        g_store = Engine::SettingsStore::Open(":memory:");
        g_salvaged = false;
        SaveFailed();
        return false;
    }
    // Copied out of the store, so StoreSalvaged can still answer after Close.
    g_salvaged = g_store->WasSalvaged();
    g_store->SetOnWriteFailed(SaveFailed);
    // No write has failed yet, but none can be kept, so it is reported now. Only handlers added
    // before Open hear this call.
    if (g_store->IsReadOnly()) SaveFailed();
    return true;
}

void GameData::Close() { g_store.reset(); }

bool GameData::SavesFailing() { return g_savesFailing; }
bool GameData::StoreSalvaged() { return g_salvaged; }

Engine::SettingsStore* GameData::Store() { return &StoreOrFallback(); }

bool GameData::GetData(std::string_view key, bool def) { return StoreOrFallback().GetBool(key, def); }
int GameData::GetData(std::string_view key, int def) { return StoreOrFallback().GetInt(key, def); }
std::string GameData::GetData(std::string_view key, const std::string& def) { return StoreOrFallback().GetString(key, def); }
void GameData::SetData(std::string_view key, bool value) { StoreOrFallback().SetBool(key, value); }
void GameData::SetData(std::string_view key, int value) { StoreOrFallback().SetInt(key, value); }
void GameData::SetData(std::string_view key, const std::string& value) { StoreOrFallback().SetString(key, value); }

// SetLevel stores its argument unchanged; the range is applied on this side only.
int GameData::Level() { return InRange("Level", GetData("Level", 0), 0, kMaxLevel); }
void GameData::SetLevel(int value) { SetData("Level", value); }
bool GameData::Music() { return GetData("Music", true); }
void GameData::SetMusic(bool value) {
    SetData("Music", value);
    StoreOrFallback().AfterCommit([] { OnMusicChanged.Invoke(); });
}
bool GameData::Sound() { return GetData("Sound", true); }
void GameData::SetSound(bool value) { SetData("Sound", value); }
bool GameData::Vibration() { return GetData("Vibration", true); }
void GameData::SetVibration(bool value) { SetData("Vibration", value); }
int GameData::Heart() { return InRange("Heart", GetData("Heart", 0), 0, INT_MAX); }
void GameData::SetHeart(int value) {
    SetData("Heart", std::max(0, value));
    StoreOrFallback().AfterCommit([] { OnHeartChanged.Invoke(); });
}
void GameData::AddHeart(int delta) {
    // Summed in 64 bits because int could overflow: 2147483640 hearts plus 100 is clamped to
    // 2147483647, and 30 hearts minus 50 gives 0.
    const long long sum = static_cast<long long>(Heart()) + delta;
    SetHeart(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}
bool GameData::CompleteTut() { return GetData("CompleteTut", false); }
void GameData::SetCompleteTut(bool value) { SetData("CompleteTut", value); }
int GameData::PendingReward() { return InRange("PendingReward", GetData("PendingReward", 0), 0, INT_MAX); }
void GameData::SetPendingReward(int value) { SetData("PendingReward", std::max(0, value)); }
void GameData::CreditHearts(int amount) {
    // Without the shared transaction, a run killed between the two writes would leave the hearts
    // added and the reward still pending, to be credited a second time.
    auto t = Transaction();
    AddHeart(amount);
    SetPendingReward(0);
    t.Commit();
}
bool GameData::ReduceFlashing() { return GetData("ReduceFlashing", false); }
void GameData::SetReduceFlashing(bool value) { SetData("ReduceFlashing", value); }

int GameData::GetStep(int characterId) {
    const std::string key = StepKey(characterId);
    // The lower bound is the current step, so a stored 5 with a current step of 8 is read as 8.
    // GetCurrentStep has already been limited to kLastStep, which keeps the bounds in order.
    return InRange(key, GetData(key, 0), GetCurrentStep(characterId), kLastStep);
}
void GameData::SetStep(int characterId, int step) { SetData(StepKey(characterId), step); }

int GameData::GetCurrentStep(int characterId) {
    const std::string key = CurrentStepKey(characterId);
    return InRange(key, GetData(key, 0), 0, kLastStep);
}
void GameData::SetCurrentStep(int characterId, int step) { SetData(CurrentStepKey(characterId), step); }

std::string GameData::GetCharacterPart(int characterId, int partId) {
    return GetData(Core::Format("{0}_{1}_{2}", "CharacterPart", characterId, partId), std::string(kNeverStored));
}
void GameData::SetCharacterPart(int characterId, int partId, const std::string& itemId) {
    SetData(Core::Format("{0}_{1}_{2}", "CharacterPart", characterId, partId), itemId);
}

std::string GameData::GetCharacterFirstTimePart(int characterId, int partId) {
    return GetData(Core::Format("{0}_{1}_{2}", "CharacterFirstTimePart", characterId, partId), std::string());
}
void GameData::SetCharacterFirstTimePart(int characterId, int partId, const std::string& itemId) {
    SetData(Core::Format("{0}_{1}_{2}", "CharacterFirstTimePart", characterId, partId), itemId);
}

bool GameData::GetItemUnlocked(int partId, const std::string& itemId, UnlockType unlockType) {
    switch (unlockType) {
        case UnlockType::Heart:
        case UnlockType::RewardedAd:
        case UnlockType::DailyReward:
            // Lower-casing here and in SetItemUnlocked makes "Hair_A" and "hair_a" one item; both
            // must build the key alike or an unlocked item would read as locked.
            return GetData(Core::Format("{0}_{1}_{2}", "ItemUnlocked", partId, Lower(itemId)), false);
        default:
            return true;
    }
}
void GameData::SetItemUnlocked(int partId, const std::string& itemId) {
    SetData(Core::Format("{0}_{1}_{2}", "ItemUnlocked", partId, Lower(itemId)), true);
}

bool GameData::GetFirstTimeCharacter(int characterId) {
    return GetData(Core::Format("{0}_{1}", "FirstTimeCharacter", characterId), false);
}
void GameData::SetFirstTimeCharacter(int characterId) {
    SetData(Core::Format("{0}_{1}", "FirstTimeCharacter", characterId), true);
}

bool GameData::GetPlayNewCharacter(int id) { return GetData(Core::Format("{0}_{1}", "PlayNewCharacter", id), false); }
void GameData::SetPlayNewCharacter(int id) { SetData(Core::Format("{0}_{1}", "PlayNewCharacter", id), true); }

bool GameData::GetSkinCareHintDone(int step) { return GetData(Core::Format("{0}_{1}", "SkinCareHintDone", step), false); }
void GameData::SetSkinCareHintDone(int step) { SetData(Core::Format("{0}_{1}", "SkinCareHintDone", step), true); }

// Belongs to the store open at this moment, so it has to end before Open or Close replaces that
// store.
Engine::SettingsStore::Transaction GameData::Transaction() { return Engine::SettingsStore::Transaction(StoreOrFallback()); }

}  // namespace Data
