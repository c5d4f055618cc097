/*
 * Runs rewarded videos: settles consent at start-up, reads a remote switch, and answers one reward
 * request at a time through a callback. Awake claims the single instance, starts the remote fetch
 * and reaches LoadAds either directly or through the consent flow. ShowVideoReward stores the
 * callback in _onComplete, then answers it, drops it, shows a video or starts WaitLoadingAds; the
 * service's reward and close events are handled a frame later. These paths share _onComplete and
 * _watchVideoSuccess, so the order in which they are set and cleared matters.
 */
#include "game/services/AdsManager.h"

#include <charconv>
#include <cmath>

#include "engine/device/DefaultPreferences.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameUtils.h"
#include "game/core/Loading.h"
#include "game/core/RootManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/sdk/ConsentService.h"
#include "game/services/sdk/MediationService.h"
#include "game/services/sdk/RemoteConfigService.h"
#include "game/services/sdk/ServiceSettings.h"

namespace Plugins {
namespace {

constexpr const char* kTag = "ads";

using Sdk::ConsentService;
using Sdk::MediationService;
using Sdk::RemoteConfigService;

}  // namespace

// ---- consent tests ----

bool AdsManager::HasAttribute(const std::string& input, int index) {
    // Positions count from 1, so index 3 reads character 2: in "101" indexes 1 and 3 are true and
    // 2 is false. An index of 0 or below, or one past the end such as 4, is false without touching
    // the string.
    return index >= 1 && input.size() >= static_cast<size_t>(index) && input[static_cast<size_t>(index - 1)] == '1';
}

bool AdsManager::HasConsentFor(const std::vector<int>& purposes, const std::string& purposeConsent,
                               bool hasVendorConsent) {
    if (!hasVendorConsent) return false;
    // Every listed purpose has to pass: {1, 3, 4} holds for "1011" and fails for "1001" at purpose
    // 3.
    for (int p : purposes) {
        if (!HasAttribute(purposeConsent, p)) return false;
    }
    return true;
}

bool AdsManager::HasConsentOrLegitimateInterestFor(const std::vector<int>& purposes, const std::string& purposeConsent,
                                                   const std::string& purposeLI, bool hasVendorConsent,
                                                   bool hasVendorLI) {
    // Each purpose may rest on its own ground. For {2, 7} with consent "01", interest "0000001"
    // and both vendor flags set, 2 passes by consent and 7 by interest; without the vendor's
    // interest flag 7 fails, and so does the whole test.
    for (int p : purposes) {
        bool li = HasAttribute(purposeLI, p) && hasVendorLI;
        bool consent = HasAttribute(purposeConsent, p) && hasVendorConsent;
        if (!li && !consent) return false;
    }
    return true;
}

namespace {

struct TcfStrings {
    std::string purposeConsent, purposeLI;
    bool hasVendorConsent = false, hasVendorLI = false;
};

// Read from the preferences at each call and kept nowhere, so a test made after the consent form
// sees what is stored by then. Each vendor string is reduced to its one character at kVendorId.
TcfStrings ReadTcf() {
    TcfStrings t;
    t.purposeConsent = Engine::DefaultPreferences::GetString(AdsManager::PURPOSE_CONSENT_KEY, "");
    t.purposeLI = Engine::DefaultPreferences::GetString(AdsManager::PURPOSE_LI_KEY, "");
    t.hasVendorConsent = AdsManager::HasAttribute(
        Engine::DefaultPreferences::GetString(AdsManager::VENDOR_CONSENT_KEY, ""), AdsManager::kVendorId);
    t.hasVendorLI = AdsManager::HasAttribute(Engine::DefaultPreferences::GetString(AdsManager::VENDOR_LI_KEY, ""),
                                             AdsManager::kVendorId);
    return t;
}

}  // namespace

bool AdsManager::CanShowAds() {
    TcfStrings t = ReadTcf();
    return HasConsentFor({1}, t.purposeConsent, t.hasVendorConsent) &&
           HasConsentOrLegitimateInterestFor({2, 7, 9, 10}, t.purposeConsent, t.purposeLI, t.hasVendorConsent,
                                             t.hasVendorLI);
}

bool AdsManager::CanShowPersonalizedAds() {
    TcfStrings t = ReadTcf();
    // Purposes 3 and 4 need consent here as well; the rest is the test of CanShowAds, so whatever
    // passes here passes there too.
    return HasConsentFor({1, 3, 4}, t.purposeConsent, t.hasVendorConsent) &&
           HasConsentOrLegitimateInterestFor({2, 7, 9, 10}, t.purposeConsent, t.purposeLI, t.hasVendorConsent,
                                             t.hasVendorLI);
}

bool AdsManager::IsCmpConsent() { return CanShowAds() || CanShowPersonalizedAds(); }

// ---- start-up ----

void AdsManager::Awake() {
    // A second copy destroys its object and leaves before touching the services; OnEnable makes
    // the same instance test, so that copy does not subscribe.
    if (_instance.Get() && _instance.Get() != this) {
        GetGameObject().GetWorld().Destroy(&GetGameObject());
        return;
    }
    _instance = this;
    GetGameObject().GetWorld().DontDestroyOnLoad(&GetGameObject());
    if (sdkKeyIS.empty()) sdkKeyIS = Sdk::ServiceSetting("sdkKeyIS", kTag, "app key");
    configShowRewardedAd = 1;
    InitRemoteConfig();
    // Consent already stored goes straight to LoadAds; otherwise the flow gets there through
    // callbacks, so LoadAds may run after Awake has returned.
    if (IsCmpConsent()) {
        LoadAds(true);
    } else {
        RunConsentFlow();
    }
}

void AdsManager::RunConsentFlow() {
    ConsentService* consent = ConsentService::Instance();
    consent->Reset();
    // Held as a handle because the answer may come after this object is destroyed; Get then gives
    // null and the answer is ignored.
    Engine::Ref<AdsManager> self = this;
    consent->RequestConsentInfoUpdate({.tagForUnderAgeOfConsent = false}, [self](const std::optional<std::string>& error) {
        if (AdsManager* ads = self.Get()) ads->OnConsentInfoUpdated(error);
    });
}

void AdsManager::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        Engine::Log::Info(kTag, "consent information update failed: ", *error);
        LoadAds(true);
        return;
    }
    Engine::Ref<AdsManager> self = this;
    ConsentService::Instance()->LoadAndShowConsentFormIfRequired([self](const std::optional<std::string>& formError) {
        if (AdsManager* ads = self.Get()) ads->OnConsentFormDismissed(formError);
    });
}

void AdsManager::OnConsentFormDismissed(const std::optional<std::string>& error) {
    // Paused here and resumed at the end of LoadAds: the start-up is not held in effect.
    if (Core::Loading::HasInstance()) Core::Loading::Instance()->SetPause(true);
    if (error) {
        Engine::Log::Info(kTag, "consent form failed: ", *error);
        LoadAds(true);
    } else {
        // The service's permission and the stored strings both have to agree; IsCmpConsent reads
        // the strings again, as they stand after the form.
        LoadAds(ConsentService::Instance()->CanRequestAds() && IsCmpConsent());
    }
}

void AdsManager::LoadAds(bool consent) {
    MediationService* mediation = MediationService::Instance();
    // The set-up, including the close button's listener, happens on the first call only; a further
    // call just updates the consent and releases the pause.
    if (!_initIs) {
        mediation->SetMetaData("do_not_sell", "false");
        mediation->SetMetaData("bidding_adapter_cache_type", "IMAGE");
        mediation->Init(sdkKeyIS);
        mediation->ShouldTrackNetworkState(true);
        mediation->InitAdQuality(sdkKeyIS);
        if (btn_X_ads) btn_X_ads->onClick.Add("AdsManager::OnXAdsButton", [this] { OnXAdsButton(); });
        _initIs = true;
    }
    mediation->SetConsent(consent);
    if (Core::Loading::HasInstance()) Core::Loading::Instance()->SetPause(false);
}

void AdsManager::OnEnable() {
    MediationService* m = MediationService::Instance();
    if (!m || _instance.Get() != this) return;
    Engine::Ref<MediationService> service = m;
    // Pairs each subscription with its own removal, for OnDisable to run. The removal holds a
    // reference to an event inside the service, so it first asks the handle whether the service
    // still lives.
    auto hook = [this, service](auto& event, auto handler) {
        Engine::ListenerId id = event.Add(handler);
        _unsubscribe.push_back([service, &event, id] {
            if (service.Get()) event.Remove(id);
        });
    };
    hook(m->onAdOpened, [this] { ReardedVideoOnAdOpenedEvent(); });
    hook(m->onAdRewarded, [this](const std::string& placement) { ReardedVideoOnAdRewardedEvent(placement); });
    hook(m->onAdClosed, [this] { ReardedVideoOnAdClosedEvent(); });
    hook(m->onAdShowFailed, [this](const std::string& error) { ReardedVideoOnAdShowFailedEvent(error); });
    hook(m->onAdAvailable, [this] { ReardedVideoOnAdAvailable(); });
    hook(m->onAdUnavailable, [this] { ReardedVideoOnAdUnavailable(); });
    hook(m->onAdClicked, [this] { ReardedVideoOnAdClickedEvent(); });
    hook(m->onImpressionDataReady, [this](const Sdk::ImpressionData& d) { ImpressionDataReadyEvent(d); });
}

void AdsManager::OnDisable() {
    for (auto& remove : _unsubscribe) remove();  // each checks that the service still lives
    _unsubscribe.clear();
}

// ---- remote configuration ----

void AdsManager::InitRemoteConfig() {
    RemoteConfigService::Instance()->SetDefaults({{ConfigShowRewardedAd, "1"}});
    FetchDataAsync();
}

void AdsManager::FetchDataAsync() {
    Engine::Ref<AdsManager> self = this;
    RemoteConfigService::Instance()->FetchAsync(0.0, [self] {
        if (AdsManager* ads = self.Get()) ads->FetchComplete();
    });
}

void AdsManager::FetchComplete() {
    RemoteConfigService* remote = RemoteConfigService::Instance();
    if (remote->LastFetchStatus() != Sdk::FetchStatus::Success) return;
    remote->ActivateAsync();
    std::string text = remote->GetValue(ConfigShowRewardedAd);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number in range: "0" is taken, while "1x" stops before the end
    // and keeps the present value. Zero makes ShowVideoReward answer true without a video.
    if (ec == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        configShowRewardedAd = value;
    } else {
        Engine::Log::Info(kTag, "remote ", ConfigShowRewardedAd, " is not a number; keeping ", configShowRewardedAd);
    }
}

// ---- rewarded request ----

bool AdsManager::IsAvailableVideo() const {
    MediationService* m = MediationService::Instance();
    return m && m->IsRewardedVideoAvailable();
}

void AdsManager::ShowLoadingAds(bool show) {
    if (_loadingAds) _loadingAds->SetActive(show);
}

// There is no null check here: both callers ask IsAvailableVideo first, which is false without a
// service.
void AdsManager::ShowVideo() { MediationService::Instance()->ShowRewardedVideo(); }

void AdsManager::ShowVideoReward(std::function<void(bool)> action) {
    _onComplete = std::move(action);
    RootManager* root = RootManager::Instance();
    if ((root && root->isTestAD) || configShowRewardedAd == 0) {
        // Moved out and the member cleared before the call, so a callback that asks for another
        // video does not have its new request wiped.
        auto answer = std::move(_onComplete);
        _onComplete = nullptr;
        if (answer) answer(true);
        return;
    }
    if (!Core::GameUtils::IsConnectionNetwork()) {
        // Offline the request ends without an answer: the callback is dropped, not called with
        // false.
        _onComplete = nullptr;
        Engine::Log::Info(kTag, "Connection Error");
        return;
    }
    if (IsAvailableVideo()) {
        _watchVideoSuccess = true;
        ShowLoadingAds(false);
        ShowVideo();
        return;
    }
    ShowLoadingAds(true);
    if (_timerOutVideoReward) StopRoutine(_timerOutVideoReward);
    _timerOutVideoReward = StartRoutine(WaitLoadingAds());
}

Engine::Routine AdsManager::WaitLoadingAds() {
    // The budget is counted in whole fixed steps, so it runs out on exactly the same frame
    // every time (a float sum of 0.02s would drift by a frame).
    _watchVideoSuccess = false;
    // With a budget of 3 steps the video is looked for on the next 3 frames: the counter reads 2,
    // 1, 0 and the wait ends after the third look. Availability is tested before the counter, so a
    // video that turns up on the last frame is still shown.
    int budget = static_cast<int>(std::lround(kWaitBudget / Engine::Time::fixedDeltaTime));
    --budget;
    co_await Engine::NextFrame();
    while (true) {
        if (IsAvailableVideo()) {
            _watchVideoSuccess = true;
            ShowVideo();
            ShowLoadingAds(false);
            co_return;
        }
        if (budget <= 0) break;
        --budget;
        co_await Engine::NextFrame();
    }
    ShowLoadingAds(false);
    _watchVideoSuccess = false;
    if (_onComplete) _onComplete(false);
}

void AdsManager::StopLoadingAds() {
    _watchVideoSuccess = false;
    StopWait();
}

void AdsManager::StopWait() {
    if (_timerOutVideoReward) StopRoutine(_timerOutVideoReward);
    _timerOutVideoReward = {};
}

void AdsManager::OnXAdsButton() {
    if (!_loadingAds || !_loadingAds->ActiveSelf()) return;
    StopLoadingAds();
    ShowLoadingAds(false);
}

// ---- the service's reports ----

void AdsManager::ReardedVideoOnAdOpenedEvent() {
    ShowLoadingAds(false);
    if (HandleAnalytics* analytics = HandleAnalytics::Instance()) {
        analytics->LogEventWithVersion(HandleAnalytics::AD_REWAREDVIDEO_OPEN, "");
        analytics->LogEventWithoutVersion(HandleAnalytics::ADS_REWARDVIDEO_TOTAL);
    }
}

void AdsManager::ReardedVideoOnAdRewardedEvent(const std::string& placement) {
    Engine::Log::Debug(kTag, "rewarded (", placement, ")");
    StartRoutine(DelayLoading());
}

Engine::Routine AdsManager::DelayLoading() {
    // The answer goes out one frame after the service's report, outside its event. An empty
    // callback here means the request was already answered or dropped.
    co_await Engine::NextFrame();
    if (_onComplete) {
        auto answer = std::move(_onComplete);
        _onComplete = nullptr;
        answer(true);
    }
    _watchVideoSuccess = true;
    ShowLoadingAds(false);
    StopWait();
}

void AdsManager::ReardedVideoOnAdClosedEvent() {
    ShowLoadingAds(false);
    StartRoutine(HandleClose());
}

Engine::Routine AdsManager::HandleClose() {
    co_await Engine::NextFrame();
    // Both ways of showing a video set the flag, so a callback still waiting at close is kept and
    // a reward reported after the close can still be answered. It is dropped here when the flag is
    // false, as StopLoadingAds leaves it.
    if (_onComplete && !_watchVideoSuccess) _onComplete = nullptr;
    _watchVideoSuccess = false;
    StopWait();
}

void AdsManager::ReardedVideoOnAdShowFailedEvent(const std::string& error) {
    Engine::Log::Info(kTag, "rewarded video failed to show: ", error);
    if (_onComplete) _onComplete(false);
}

void AdsManager::ReardedVideoOnAdAvailable() { Engine::Log::Debug(kTag, "rewarded video available"); }
void AdsManager::ReardedVideoOnAdUnavailable() { Engine::Log::Debug(kTag, "rewarded video unavailable"); }
void AdsManager::ReardedVideoOnAdClickedEvent() { Engine::Log::Debug(kTag, "rewarded video clicked"); }

void AdsManager::ImpressionDataReadyEvent(const Sdk::ImpressionData& impression) {
    // Without a revenue figure neither log gets an entry. With one, the same figure goes into
    // both, under each log's own key names.
    if (!impression.revenue) return;
    nlohmann::ordered_json revenue;
    revenue["source"] = "ironsource_sdk";
    revenue["revenue"] = *impression.revenue;
    revenue["currency"] = "USD";
    revenue["adRevenueNetwork"] = impression.adNetwork;
    revenue["adRevenueUnit"] = impression.adUnit;
    revenue["adRevenuePlacement"] = impression.placement;
    _attribution.Append("ad_revenue", revenue);

    nlohmann::ordered_json params;
    params["ad_platform"] = "ironSource";
    params["ad_source"] = impression.adNetwork;
    params["ad_unit_name"] = impression.adUnit;
    params["ad_format"] = impression.instanceName;
    params["currency"] = "USD";
    params["value"] = *impression.revenue;
    _analytics.Append("ad_impression", params);
}

}  // namespace Plugins
