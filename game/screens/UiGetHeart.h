// The out-of-hearts offer: `heart` hearts for a watched rewarded video, then the waiting action
// runs (the confirmation trying its claim again). A failed or unanswered video changes nothing.
//   UiManager::Instance()->OpenGetHeart([] { /* hearts granted */ });
#pragma once
#include <functional>
#include <utility>

#include "game/screens/UiBase.h"

namespace Engine {
class RectTransform;
class UiText;
}  // namespace Engine

namespace UiPopup {

class UiGetHeart : public UiBase {
public:
    // The keys of the message over the offer, by the remote video switch: a video is watched for
    // the hearts (any value but 0), or they are given at once (0).
    static constexpr const char* kVideoMessage = "get_heart.message";
    static constexpr const char* kFreeMessage = "get_heart.message_free";

    int heart = 200;                          // hearts per watched video; scene-set
    Engine::GameObject* iconAd = nullptr;     // the video icon on the claim button
    Engine::UiText* message = nullptr;        // scene-set, optional
    // The claim button's label, moved `claimLabelShift` reference pixels right of its centre to
    // make room for the video icon while that shows. Scene-set, optional.
    Engine::RectTransform* claimLabel = nullptr;
    float claimLabelShift = 0.0f;

    using UiBase::Open;
    // Shows the video icon only when the remote video switch is exactly 1 (the label centred
    // without it) and a message that invites a video only while videos are on.
    void Open() override;
    // Sets the continuation run after hearts were granted, replacing any earlier one.
    void Init(std::function<void()> action) { _action = std::move(action); }
    // Asks for a video; once it is watched: hearts, the continuation, close, the reward event.
    void OnClaimButton();
    // Drops the continuation and closes; a waiting confirmation stays open, unpaid.
    void OnDismissButton();

    [[nodiscard]] bool HasAction() const { return static_cast<bool>(_action); }

private:
    void Granted();
    std::function<void()> _action;
};

}  // namespace UiPopup
