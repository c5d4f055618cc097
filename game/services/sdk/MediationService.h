// The local stand-in of the ad-mediation service: rewarded videos played as an in-game
// full-screen card (a short animation with a countdown, then a close control). What it does is
// read from `ads.json` in the data folder when it is initialised:
//   {"availableAfter": 1.0, "duration": 5.0, "reward": "beforeClose", "revenue": 0.002,
//    "showFails": false, "autoClose": false}
//   auto* ads = Plugins::Sdk::MediationService::Instance();
//   ads->onAdRewarded.Add([](const std::string& placement) { ... });
//   ads->Init(appKey);
//   if (ads->IsRewardedVideoAvailable()) ads->ShowRewardedVideo();
// Every report (available, opened, rewarded, closed, show failed, clicked, impression) is raised
// from the service's own per-frame update, never inside the call that asked for it.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/Singletons.h"

namespace Engine {
class Slider;
class UiText;
}

namespace Plugins::Sdk {

enum class RewardTiming { BeforeClose, AfterClose, None };

struct AdsSettings {
    std::optional<double> availableAfter = 1.0;  // seconds from the start and after each video; none = never
    double duration = 5.0;                       // seconds of the countdown
    RewardTiming reward = RewardTiming::BeforeClose;
    std::optional<double> revenue = 0.002;       // USD per impression; none = no revenue reported
    bool showFails = false;                      // every show fails
    bool autoClose = false;                      // the video closes itself at its end

    // The settings of `path`; a missing file gives the defaults, a malformed file or field a log
    // line naming the file (and the field) and the default for it.
    static AdsSettings Load(const std::string& path);
};

// What the service reports for each impression.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
};

class MediationService : public Core::DontDestroy<MediationService> {
public:
    static constexpr const char* kSettingsFile = "ads.json";
    static constexpr const char* kPlacement = "DefaultRewardedVideo";

    // The card, authored by the scene: hidden until a video plays.
    Engine::GameObject* videoCard = nullptr;
    Engine::UiText* countdownText = nullptr;
    Engine::Slider* progress = nullptr;
    Engine::GameObject* closeButton = nullptr;  // shown at the video's end
    Engine::Transform* animated = nullptr;      // pulses while the video plays
    // From ads.json, read at Init.
    AdsSettings settings;

    Engine::Event<> onAdOpened;
    Engine::Event<const std::string&> onAdRewarded;  // the placement
    Engine::Event<> onAdClosed;
    Engine::Event<const std::string&> onAdShowFailed;  // the error
    Engine::Event<> onAdAvailable;
    Engine::Event<> onAdUnavailable;
    Engine::Event<> onAdClicked;
    Engine::Event<const ImpressionData&> onImpressionDataReady;

    void SetMetaData(const std::string& key, const std::string& value);
    void SetConsent(bool consent);
    // Starts the service: reads ads.json and begins loading the first video.
    void Init(const std::string& appKey);
    void ShouldTrackNetworkState(bool track);
    // The ad-quality monitor, started with the same key.
    void InitAdQuality(const std::string& appKey);
    [[nodiscard]] bool IsRewardedVideoAvailable() const { return _state == State::Ready; }
    void ShowRewardedVideo();

    // The card's controls.
    void OnCloseVideoButton();
    void OnVideoClickButton();
    // The back key on the card: its close. Once the countdown is over it presses the close
    // control (its sound, then the close); before, the card closes at once with the same sound
    // and without a reward, at any reward timing. Nothing while no card is shown.
    void OnBack();

    void Update() override;

    [[nodiscard]] bool Initialised() const { return _initialised; }
    [[nodiscard]] bool Consent() const { return _consent; }
    [[nodiscard]] bool Playing() const { return _state == State::Playing || _state == State::Ended; }

private:
    enum class State { Idle, Loading, Ready, ShowRequested, Playing, Ended };
    void StartLoading();
    void ShowCard(bool show);
    // The card goes; `watched`: to its end, so a reward after the close is still reported.
    void Finish(bool watched);

    State _state = State::Idle;
    bool _initialised = false;
    bool _consent = false;
    bool _closePressed = false;
    bool _skipped = false;           // back during the countdown: closed by the next update, unwatched
    bool _clicked = false;
    bool _nothingLoaded = false;     // the pending show was asked for with no video ready
    bool _rewardAfterClose = false;  // a reward report waits for the next update
    double _since = 0.0;             // when the current load or video began (Time::Now)
    std::vector<std::pair<std::string, std::string>> _metaData;
};

}  // namespace Plugins::Sdk
