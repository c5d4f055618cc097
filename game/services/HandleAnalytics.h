// Analytics: the versioned event names of the game and the component that starts the service.
//   Plugins::HandleAnalytics::Instance()->LogEventWithVersion(
//       HandleAnalytics::PLAY_NEW_CHAR[0], Core::Format("{0:000}_{1}", id + 1, HandleAnalytics::PLAY_NEW_CHAR[1]));
// sends "V100_PLAY_001_1_NEW_CHAR" in version 1.0.0.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/loop/World.h"
#include "game/services/sdk/EventLog.h"

namespace Plugins {

// The analytics service's answer to its start-up dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

class HandleAnalytics : public Engine::Component {
public:
    [[nodiscard]] static HandleAnalytics* Instance() { return _instance.Get(); }

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    // Element 0: the event name; the rest: the parts of the child text callers format.
    static inline const std::vector<std::string> PLAY_NEW_CHAR{"PLAY", "1_NEW_CHAR"};
    static inline const std::vector<std::string> PLAY_WASH_COMPLETED{"PLAY", "2_WASH_COMPLETED"};
    static inline const std::vector<std::string> PLAY_STEP_NEXT{"PLAY", "3_STEP", "NEXT"};
    static inline const std::vector<std::string> PLAY_STEP_PREVIOUS{"PLAY", "3_STEP", "PREVIOUS"};
    static inline const std::vector<std::string> PLAY_DRESS_COMPLETED{"PLAY", "4_DRESS_COMPLETED"};
    static inline const std::vector<std::string> PLAY_PHOTO_SHOOT{"PLAY", "5_PHOTO_SHOOT"};
    static inline const std::vector<std::string> PLAY_CLAIM{"PLAY", "6_CLAIM"};
    static inline const std::vector<std::string> PLAY_CLAIM_AD{"PLAY", "6_CLAIM_AD"};
    static constexpr const char* PLAY_CONTINUE = "PLAY_CONTINUE";
    static constexpr const char* PLAY_PHOTO_DOWNLOAD = "PLAY_PHOTO_DOWNLOAD";
    static constexpr const char* REWARD_200_HEART = "REWARD_200_HEART";
    static constexpr const char* USE_ITEM = "USE_ITEM";
    static constexpr const char* AD_REWAREDVIDEO_OPEN = "AD_REWAREDVIDEO_OPEN";
    static constexpr const char* ADS_REWARDVIDEO_TOTAL = "ADS_REWARDVIDEO_TOTAL";

    // "V" + version + "_" + eventName (+ "_" + child when child is not empty).
    void LogEventWithVersion(const std::string& eventName, const std::string& child);
    void LogEventWithoutVersion(const std::string& eventName);
    // The name LogEventWithVersion sends, for a version with its dots removed.
    [[nodiscard]] static std::string VersionedName(const std::string& version, const std::string& eventName,
                                                   const std::string& child);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    [[nodiscard]] bool CollectionEnabled() const { return _collection; }

private:
    void OnDependencies(DependencyStatus status);
    static inline Engine::Ref<HandleAnalytics> _instance;
    Sdk::EventLog _log{"analytics.jsonl"};
    bool _collection = false;
    bool _disposed = false;
    std::string _signUpMethod;
};

// Starts the attribution service at launch; it sends no events of its own.
class AttributionManager : public Engine::Component {
public:
    // The service's app token for Android: a setting, read from the data folder's
    // services.json ("attributionAppToken") when present.
    std::string appToken_AND;

    void Start() override;
    [[nodiscard]] bool Started() const { return _started; }

private:
    Sdk::EventLog _log{"attribution.jsonl"};
    bool _started = false;
};

}  // namespace Plugins
