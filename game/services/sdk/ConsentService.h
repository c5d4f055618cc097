// The local stand-in of the consent tool: an in-game form (accept all / decline) that stores the
// IAB TCF strings in the platform's default preferences.
//   auto* consent = Plugins::Sdk::ConsentService::Instance();
//   consent->RequestConsentInfoUpdate({}, [](const std::optional<std::string>& error) { ... });
//   consent->LoadAndShowConsentFormIfRequired([](const std::optional<std::string>& error) { ... });
// The form is required while the four strings are not all stored (a fresh install, or after
// Reset). Answers come from the service's own per-frame update, never inside the asking call.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/core/Singletons.h"

namespace Plugins::Sdk {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentService : public Core::DontDestroy<ConsentService> {
public:
    using Answer = std::function<void(const std::optional<std::string>& error)>;

    static constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";
    static constexpr const char* kVendorConsents = "IABTCF_VendorConsents";
    static constexpr const char* kVendorLegitimateInterests = "IABTCF_VendorLegitimateInterests";
    static constexpr const char* kPurposeLegitimateInterests = "IABTCF_PurposeLegitimateInterests";
    // Accepting consents to purposes 1..10 and to this vendor id.
    static constexpr int kPurposeCount = 10;
    static constexpr int kVendorId = 755;

    // The form, authored by the scene: hidden until shown.
    Engine::GameObject* form = nullptr;

    // Clears the four stored strings.
    void Reset();
    // Answered (next update) with an error when the device is offline.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Answer answer);
    // Shows the form when it is required; answered when it is dismissed (at once when not required).
    void LoadAndShowConsentFormIfRequired(Answer answer);
    // True once the form has been answered, or the update found no form was needed.
    [[nodiscard]] bool CanRequestAds() const { return _canRequestAds; }

    // The form's buttons.
    void OnAcceptAllButton();
    void OnDeclineButton();

    void Update() override;

    [[nodiscard]] bool FormShown() const { return form && form->ActiveSelf(); }
    // The strings accepting (true) or declining (false) stores, in key order above.
    static void Store(bool accepted);

private:
    [[nodiscard]] static bool Answered();

    enum class Step { None, Updating, Loading, Showing, Dismissing };
    Step _step = Step::None;
    Answer _answer;
    std::optional<std::string> _error;
    bool _required = false;
    bool _accepted = false;
    bool _canRequestAds = false;
};

}  // namespace Plugins::Sdk
