/*
 * Runs the consent dialogue as a small state machine. The request calls and the form's buttons
 * only record a step, and Update carries it out on a later pass, then calls the stored answer. An
 * information update has to come before the form is asked for, because it decides whether the form
 * is required.
 */
#include "game/services/sdk/ConsentService.h"

#include "engine/device/DefaultPreferences.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace Plugins::Sdk {
namespace {

constexpr const char* kKeys[] = {ConsentService::kPurposeConsents, ConsentService::kVendorConsents,
                                 ConsentService::kVendorLegitimateInterests,
                                 ConsentService::kPurposeLegitimateInterests};

}  // namespace

// Tests presence, not content: a decline stores strings of zeros, which count as answered, so the
// form is not required again.
bool ConsentService::Answered() {
    for (const char* key : kKeys) {
        if (Engine::DefaultPreferences::GetString(key, "").empty()) return false;
    }
    return true;
}

void ConsentService::Store(bool accepted) {
    const char yes = accepted ? '1' : '0';
    std::string purposes(kPurposeCount, yes);
    // Positions count from 1, so vendor 755 is the last character, index 754.
    std::string vendors(kVendorId, '0');
    vendors[kVendorId - 1] = yes;
    // Legitimate interest covers the purposes that allow it: 2, 7, 9 and 10.
    std::string purposesLI(kPurposeCount, '0');
    // Accepting gives "0100001011"; declining leaves ten zeros.
    for (int p : {2, 7, 9, 10}) purposesLI[static_cast<size_t>(p - 1)] = yes;
    // The four strings land together: a kill between them would leave an answer half stored.
    Engine::DefaultPreferences::SetStrings({{kPurposeConsents, purposes},
                                            {kVendorConsents, vendors},
                                            {kVendorLegitimateInterests, vendors},
                                            {kPurposeLegitimateInterests, purposesLI}});
}

// The form comes back only after another information update, which is where _required is worked
// out again.
void ConsentService::Reset() {
    for (const char* key : kKeys) Engine::DefaultPreferences::DeleteKey(key);
    _canRequestAds = false;
}

void ConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Answer answer) {
    Engine::Log::Debug("consent", "information update", parameters.tagForUnderAgeOfConsent ? " (under age)" : "");
    // There is one answer slot, shared by both requests: a new request replaces an answer still
    // waiting.
    _answer = std::move(answer);
    _step = Step::Updating;
}

void ConsentService::LoadAndShowConsentFormIfRequired(Answer answer) {
    _answer = std::move(answer);
    _step = Step::Loading;
}

void ConsentService::OnAcceptAllButton() {
    // A second press finds the step already at Dismissing and cannot change the choice.
    if (_step != Step::Showing) return;
    _accepted = true;
    _step = Step::Dismissing;
}

void ConsentService::OnDeclineButton() {
    if (_step != Step::Showing) return;
    _accepted = false;
    _step = Step::Dismissing;
}

void ConsentService::Update() {
    Step step = _step;
    if (step == Step::None || step == Step::Showing) return;
    std::optional<std::string> error;
    switch (step) {
        case Step::Updating:
            // Offline, both _required and _canRequestAds keep their earlier values.
            if (!Engine::Device::IsInternetReachable()) {
                error = "no internet connection";
            } else {
                _required = !Answered();
                if (!_required) _canRequestAds = true;
            }
            break;
        case Step::Loading:
            if (_required) {
                if (form) form->SetActive(true);
                _step = Step::Showing;
                // Leaves without answering: the callback stays stored until a button moves the
                // step to Dismissing.
                return;
            }
            break;
        case Step::Dismissing:
            Store(_accepted);
            if (form) form->SetActive(false);
            _required = false;
            // Set after a decline too; the choice itself is in the stored strings.
            _canRequestAds = true;
            Engine::Log::Info("consent", _accepted ? "accepted" : "declined");
            break;
        default: break;
    }
    _step = Step::None;
    // The step and the slot are cleared before the call, so an answer that makes the next request,
    // such as asking for the form, does not have it wiped on return.
    Answer answer = std::move(_answer);
    _answer = nullptr;
    if (answer) answer(error);
}

}  // namespace Plugins::Sdk
