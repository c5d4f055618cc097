// The single gateway to everything the game keeps between runs, over the stored-settings store.
// Every write is durable when the setter returns; OnMusicChanged / OnHeartChanged are raised
// after the value is saved (after the outermost commit when a transaction is open).
//   Data::GameData::Open(Engine::DataFolder::File("settings.db"));
//   int step = Data::GameData::GetCurrentStep(Data::GameData::Level());
//   { auto t = Data::GameData::Transaction(); GameData::SetHeart(h - price); GameData::SetItemUnlocked(p, id); t.Commit(); }
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/Steps.h"
#include "game/data/UnlockType.h"

namespace Data {

class GameData {
public:
    // Opens the store at `path` (creating it). False, with a log line, when it cannot be opened;
    // the game then runs on an in-memory fallback that is lost at exit.
    static bool Open(const std::string& path);
    static void Close();
    [[nodiscard]] static Engine::SettingsStore* Store();

    // What is saved is not being kept: since Open a write has failed (a full data folder), or
    // the store could only be opened read-only, or not at all. The game plays on.
    [[nodiscard]] static bool SavesFailing();
    // The store was damaged when opened: it started afresh with what could still be read.
    [[nodiscard]] static bool StoreSalvaged();
    // Raised once after Open, on the main thread, when saving first fails (for a store that
    // cannot be written at all, at Open itself).
    static inline Engine::Event<> OnSaveFailed;

    // Generic accessors: the value under key, or def when absent.
    [[nodiscard]] static bool GetData(std::string_view key, bool def);
    [[nodiscard]] static int GetData(std::string_view key, int def);
    [[nodiscard]] static std::string GetData(std::string_view key, const std::string& def);
    static void SetData(std::string_view key, bool value);
    static void SetData(std::string_view key, int value);
    static void SetData(std::string_view key, const std::string& value);

    // Stored values outside their range are read brought into range, with one warning naming the
    // key (a damaged or hand-edited store must not leave the game stuck): Level to 0 .. kMaxLevel,
    // Heart to 0 or more, steps to 0 .. kLastStep, the highest step to at least the current one.
    [[nodiscard]] static int Level();
    static void SetLevel(int value);
    [[nodiscard]] static bool Music();
    static void SetMusic(bool value);  // raises OnMusicChanged
    [[nodiscard]] static bool Sound();
    static void SetSound(bool value);
    [[nodiscard]] static bool Vibration();
    static void SetVibration(bool value);
    [[nodiscard]] static int Heart();
    static void SetHeart(int value);  // raises OnHeartChanged; a negative value stores 0
    // Heart + delta, saturating at 0 and INT_MAX; raises OnHeartChanged.
    static void AddHeart(int delta);
    [[nodiscard]] static bool CompleteTut();
    static void SetCompleteTut(bool value);
    // The completion reward not yet credited: stored with the Level it completes, so a run killed
    // before the reward was taken credits it at the next start.
    [[nodiscard]] static int PendingReward();
    static void SetPendingReward(int value);
    // Heart + amount (saturating) and PendingReward cleared, in one transaction.
    static void CreditHearts(int amount);
    // The camera flashes of the finale become one soft, dim fade (off by default).
    [[nodiscard]] static bool ReduceFlashing();
    static void SetReduceFlashing(bool value);

    [[nodiscard]] static int GetStep(int characterId);
    static void SetStep(int characterId, int step);
    [[nodiscard]] static int GetCurrentStep(int characterId);
    static void SetCurrentStep(int characterId, int step);
    // "ZUX" when never stored, "" when the player chose nothing.
    [[nodiscard]] static std::string GetCharacterPart(int characterId, int partId);
    static void SetCharacterPart(int characterId, int partId, const std::string& itemId);
    [[nodiscard]] static std::string GetCharacterFirstTimePart(int characterId, int partId);
    static void SetCharacterFirstTimePart(int characterId, int partId, const std::string& itemId);
    // The stored flag for Heart, RewardedAd and DailyReward items; true for every other type
    // without reading the store. itemId is used in lower case.
    [[nodiscard]] static bool GetItemUnlocked(int partId, const std::string& itemId, UnlockType unlockType);
    static void SetItemUnlocked(int partId, const std::string& itemId);
    [[nodiscard]] static bool GetFirstTimeCharacter(int characterId);
    static void SetFirstTimeCharacter(int characterId);
    [[nodiscard]] static bool GetPlayNewCharacter(int id);
    static void SetPlayNewCharacter(int id);
    // A skin-care step (0 .. 6) the player has once succeeded in, on any character: its
    // first-time hand hint is not shown again. One key per step.
    [[nodiscard]] static bool GetSkinCareHintDone(int step);
    static void SetSkinCareHintDone(int step);

    // Groups writes that must land together or not at all (a purchase, the combed hair with its
    // step). Events raised inside wait for the outermost commit; a rollback drops them.
    [[nodiscard]] static Engine::SettingsStore::Transaction Transaction();

    static inline Engine::Event<> OnMusicChanged;
    static inline Engine::Event<> OnHeartChanged;

    static constexpr const char* kNeverStored = "ZUX";
    static constexpr int kLastStep = Steps::kBackground;  // steps are 0 .. 21
    static constexpr int kMaxLevel = 9999;   // the home screen builds Level + 1 characters
};

}  // namespace Data
