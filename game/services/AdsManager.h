// Rewarded videos, ad consent and the remote switch for videos. The rest of the game asks for one
// thing, a rewarded video, and grants its reward only on a true answer:
//   Plugins::AdsManager::Instance()->ShowVideoReward([](bool earned) { if (earned) ...; });
// Some outcomes never answer (offline, closed without the reward, the waiting overlay closed); a
// new request replaces the callback of a pending one. The reward and close reports are handled
// one frame after they arrive, so a reward reported after the close still reaches the caller.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/loop/World.h"
#include "game/services/sdk/EventLog.h"

namespace Engine {
class Button;
}
namespace Plugins::Sdk {
struct ImpressionData;
}

namespace Plugins {

class AdsManager : public Engine::Component {
public:
    [[nodiscard]] static AdsManager* Instance() { return _instance.Get(); }

    static constexpr const char* PURPOSE_CONSENT_KEY = "IABTCF_PurposeConsents";
    static constexpr const char* VENDOR_CONSENT_KEY = "IABTCF_VendorConsents";
    static constexpr const char* VENDOR_LI_KEY = "IABTCF_VendorLegitimateInterests";
    static constexpr const char* PURPOSE_LI_KEY = "IABTCF_PurposeLegitimateInterests";
    static constexpr const char* ConfigShowRewardedAd = "ConfigShowRewardedAd";
    static constexpr int kVendorId = 755;   // the vendor whose consent the ads need
    static constexpr float kWaitBudget = 5.0f;  // reduced by the fixed step once a frame

    // The ad-mediation app key: a setting (services.json "sdkKeyIS"), read at wake when unset.
    std::string sdkKeyIS;
    // The waiting overlay, shown while a video is not yet available, and its close button.
    Engine::GameObject* _loadingAds = nullptr;
    Engine::Button* btn_X_ads = nullptr;
    // 1 unless remote configuration says otherwise; any nonzero value means videos are on.
    int configShowRewardedAd = 1;

    void ShowVideoReward(std::function<void(bool)> action);
    [[nodiscard]] bool IsAvailableVideo() const;
    void StopLoadingAds();

    [[nodiscard]] static bool IsCmpConsent();
    [[nodiscard]] static bool CanShowAds();
    [[nodiscard]] static bool CanShowPersonalizedAds();
    // `input` has at least `index` characters and a '1' at position `index` (counting from 1).
    [[nodiscard]] static bool HasAttribute(const std::string& input, int index);
    [[nodiscard]] static bool HasConsentFor(const std::vector<int>& purposes, const std::string& purposeConsent,
                                            bool hasVendorConsent);
    [[nodiscard]] static bool HasConsentOrLegitimateInterestFor(const std::vector<int>& purposes,
                                                                const std::string& purposeConsent,
                                                                const std::string& purposeLI, bool hasVendorConsent,
                                                                bool hasVendorLI);

    // Starts the ad-mediation service on the first call; every call passes the consent flag.
    void LoadAds(bool consent);

    void InitRemoteConfig();
    void FetchDataAsync();
    void FetchComplete();

    // The ad-mediation service's reports.
    void ReardedVideoOnAdOpenedEvent();
    void ReardedVideoOnAdRewardedEvent(const std::string& placement);
    void ReardedVideoOnAdClosedEvent();
    void ReardedVideoOnAdShowFailedEvent(const std::string& error);
    void ReardedVideoOnAdAvailable();
    void ReardedVideoOnAdUnavailable();
    void ReardedVideoOnAdClickedEvent();
    void ImpressionDataReadyEvent(const Sdk::ImpressionData& impression);

    // The waiting overlay's close button.
    void OnXAdsButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] bool HasPendingRequest() const { return static_cast<bool>(_onComplete); }
    [[nodiscard]] bool Waiting() const { return _timerOutVideoReward.IsRunning(); }
    [[nodiscard]] bool MediationStarted() const { return _initIs; }

private:
    Engine::Routine WaitLoadingAds();
    Engine::Routine DelayLoading();
    Engine::Routine HandleClose();
    void RunConsentFlow();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnConsentFormDismissed(const std::optional<std::string>& error);
    void ShowLoadingAds(bool show);
    void ShowVideo();
    void StopWait();

    static inline Engine::Ref<AdsManager> _instance;
    std::function<void(bool)> _onComplete;
    bool _watchVideoSuccess = false;
    Engine::RoutineHandle _timerOutVideoReward;
    bool _initIs = false;
    std::vector<std::function<void()>> _unsubscribe;
    Sdk::EventLog _analytics{"analytics.jsonl"};
    Sdk::EventLog _attribution{"attribution.jsonl"};
};

}  // namespace Plugins
