/*
 * Plays rewarded videos locally as a state machine stepped by Update. Init loads the settings and
 * starts a load; when the wait is over the state turns Ready, ShowRewardedVideo asks for a show,
 * and Update carries it through Playing and Ended to Finish, which starts the next load. Requests
 * and button presses only leave a state or a flag behind. Events are raised from Update, or from
 * Finish when Update calls it, so listeners do not run inside the asking call.
 */
#include "game/services/sdk/MediationService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/time/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/Format.h"
#include "game/core/Strings.h"

namespace Plugins::Sdk {
namespace {

constexpr const char* kTag = "ads";

// The tolerance lets a wait end a hair early, so clock rounding does not cost an extra frame.
bool Elapsed(double since, double seconds) { return Engine::Time::Now() - since >= seconds - Engine::Time::kEpsilon; }

}  // namespace

// Starts from the defaults and overrides them key by key: a missing, unreadable or malformed file
// gives plain defaults, and a bad value costs only its own setting. Unknown keys are skipped
// without a warning.
AdsSettings AdsSettings::Load(const std::string& path) {
    AdsSettings s;
    std::string text;
    if (!Engine::FileSystem::Exists(path)) return s;
    if (!Engine::FileSystem::ReadFile(path, text)) {
        Engine::Log::Warning(kTag, "cannot read ", path, "; the default videos");
        return s;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the warning below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        Engine::Log::Warning(kTag, path, " should hold a JSON object; the default videos");
        return s;
    }
    auto wrong = [&](const char* key, const char* want) {
        Engine::Log::Warning(kTag, path, ": \"", key, "\" should be ", want, "; using the default");
    };
    // A number from 0 to `most`; anything else (negative, huge, not a number) is refused.
    auto within = [](const nlohmann::json& v, double most) {
        // The type test must come first, because get<double> throws on a string.
        return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= most;
    };
    for (auto& [key, v] : doc.items()) {
        if (key == "availableAfter") {
            // An empty availableAfter keeps Update in Loading, so no video ever becomes ready.
            if (v == "never") s.availableAfter.reset();
            else if (within(v, AdsSettings::kMaxAvailableAfter)) s.availableAfter = v.get<double>();
            else wrong("availableAfter", "seconds (0 to 86400) or \"never\"");
        } else if (key == "duration") {
            if (within(v, AdsSettings::kMaxDuration)) s.duration = v.get<double>();
            else wrong("duration", "seconds (0 to 120)");
        } else if (key == "reward") {
            if (v == "beforeClose") s.reward = RewardTiming::BeforeClose;
            else if (v == "afterClose") s.reward = RewardTiming::AfterClose;
            else if (v == "none") s.reward = RewardTiming::None;
            else wrong("reward", "\"beforeClose\", \"afterClose\" or \"none\"");
        } else if (key == "revenue") {
            if (v.is_null()) s.revenue.reset();
            else if (within(v, AdsSettings::kMaxRevenue)) s.revenue = v.get<double>();
            else wrong("revenue", "an amount in USD (0 to 1000) or null");
        } else if (key == "showFails" || key == "autoClose") {
            if (!v.is_boolean()) wrong(key.c_str(), "true or false");
            else (key == "showFails" ? s.showFails : s.autoClose) = v.get<bool>();
        }
    }
    return s;
}

// Entries keep the order of the calls; repeating a key adds a second entry and leaves the first.
void MediationService::SetMetaData(const std::string& key, const std::string& value) {
    _metaData.emplace_back(key, value);
}

void MediationService::SetConsent(bool consent) {
    _consent = consent;
    Engine::Log::Debug(kTag, "consent ", consent ? "given" : "not given");
}

void MediationService::Init(const std::string& appKey) {
    // Later calls stop here, so they neither reread the settings nor throw a running video back to
    // Loading.
    if (_initialised) return;
    _initialised = true;
    // The key is a setting: only whether it is there is ever logged.
    Engine::Log::Info(kTag, "local rewarded videos started (", appKey.empty() ? "no app key" : "app key set", ")");
    settings = AdsSettings::Load(Engine::DataFolder::File(kSettingsFile));
    StartLoading();
}

void MediationService::ShouldTrackNetworkState(bool track) {
    Engine::Log::Debug(kTag, "network state tracking ", track ? "on" : "off");
}

void MediationService::InitAdQuality(const std::string& appKey) {
    Engine::Log::Debug(kTag, "ad-quality monitor started (", appKey.empty() ? "no app key" : "app key set", ")");
}

void MediationService::ShowRewardedVideo() {
    if (_state == State::ShowRequested || Playing()) return;
    // Asked with nothing loaded: the failure is reported by the next update.
    _nothingLoaded = _state != State::Ready;
    // Set after the old state was compared: a request made during Loading leaves _nothingLoaded
    // true and fails with "no video loaded".
    _state = State::ShowRequested;
}

void MediationService::OnCloseVideoButton() {
    // Presses count only once the video has run to its end, so an early one is not remembered.
    if (_state == State::Ended) _closePressed = true;
}

void MediationService::OnBack() {
    if (_state == State::Ended) {
        if (auto* close = closeButton ? closeButton->GetComponent<Engine::Button>() : nullptr) close->Submit();
        return;
    }
    if (_state != State::Playing) return;
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(Core::SFX::Touch, 1.0f, false);
    _skipped = true;  // closed by the next update, which reports it
}

void MediationService::OnVideoClickButton() {
    if (Playing()) _clicked = true;
}

void MediationService::StartLoading() {
    _state = State::Loading;
    _since = Engine::Time::Now();
}

void MediationService::ShowCard(bool show) {
    if (videoCard) videoCard->SetActive(show);
    // Hidden in both cases: a new card starts without the button, and Update shows it on reaching
    // Ended.
    if (closeButton) closeButton->SetActive(false);
}

void MediationService::Update() {
    if (_clicked) {
        // Cleared before the event, so a click made by a listener is kept for the next update.
        _clicked = false;
        onAdClicked.Invoke();
    }
    // Stands ahead of the switch: Finish sets this flag further down, so the reward follows
    // onAdClosed by one update.
    if (_rewardAfterClose) {
        _rewardAfterClose = false;
        onAdRewarded.Invoke(kPlacement);
    }
    switch (_state) {
        case State::Idle:
        case State::Ready: break;
        case State::Loading:
            if (settings.availableAfter && Elapsed(_since, *settings.availableAfter)) {
                _state = State::Ready;
                onAdAvailable.Invoke();
            }
            break;
        case State::ShowRequested: {
            if (settings.showFails || _nothingLoaded) {
                // The state moves on before the event, so a new request from a listener is not
                // overwritten. Without Init there is nothing to load, hence Idle.
                if (_initialised) StartLoading();
                else _state = State::Idle;
                onAdShowFailed.Invoke(_nothingLoaded ? "no video loaded" : "show failed");
                break;
            }
            _state = State::Playing;
            _since = Engine::Time::Now();
            ShowCard(true);
            if (progress) progress->SetValue(0.0f);
            onAdUnavailable.Invoke();
            onAdOpened.Invoke();
            onImpressionDataReady.Invoke(ImpressionData{.adNetwork = "local",
                                                        .adUnit = "rewarded_video",
                                                        .instanceName = "Rewarded Video",
                                                        .placement = kPlacement,
                                                        .revenue = settings.revenue});
            // The first playing step runs in the same update, so the countdown is filled in as the
            // card appears. A duration of 0 also reaches Ended right here.
            [[fallthrough]];
        }
        case State::Playing: {
            if (_skipped) {
                // A skipped video earns nothing: the BeforeClose reward is raised only at the end,
                // and watched = false rules out the AfterClose one.
                Finish(/*watched=*/false);
                break;
            }
            double t = Engine::Time::Now() - _since;
            // In range before the cast, whatever the settings hold.
            double left = std::clamp(settings.duration - t, 0.0, AdsSettings::kMaxDuration);
            if (countdownText) {
                // Rounded up, less a hair: 14.2 seconds left reads 15, while 14.0000001 reads 14
                // and not 15.
                countdownText->SetText(Core::Format(Core::Tr("video.countdown"), static_cast<int>(std::ceil(left - 1e-6))));
            }
            if (progress && settings.duration > 0.0) progress->SetValue(static_cast<float>(t / settings.duration));
            if (animated) {
                // A pulse between 0.92 and 1.08 of full size, 1.2 times a second.
                float s = 1.0f + 0.08f * static_cast<float>(std::sin(t * 2.0 * 3.14159265358979 * 1.2));
                animated->SetLocalScale({s, s, 1.0f});
            }
            if (Elapsed(_since, settings.duration) && _state == State::Playing) {
                _state = State::Ended;
                if (progress) progress->SetValue(1.0f);
                if (countdownText) countdownText->SetText(Core::Tr("video.can_close"));
                if (closeButton) closeButton->SetActive(true);
                if (settings.reward == RewardTiming::BeforeClose) onAdRewarded.Invoke(kPlacement);
                // Acts as a press of the close button; Finish runs in the next update, so a
                // BeforeClose reward still comes ahead of onAdClosed.
                if (settings.autoClose) _closePressed = true;
            }
            break;
        }
        case State::Ended:
            if (_closePressed) Finish(/*watched=*/true);
            break;
    }
}

// Drops both flags so that a leftover press cannot close the next video. Loading starts before
// onAdClosed, so a listener that asks for another video at once finds none loaded.
void MediationService::Finish(bool watched) {
    _closePressed = false;
    _skipped = false;
    ShowCard(false);
    StartLoading();
    onAdClosed.Invoke();
    // A reward reported after the close comes with the next update.
    if (watched && settings.reward == RewardTiming::AfterClose) _rewardAfterClose = true;
}

}  // namespace Plugins::Sdk
