// The out-of-hearts offer: `heart` hearts for a watched rewarded video, then the waiting action
// runs (the confirmation trying its claim again). A failed or unanswered video changes nothing.
//   UiManager::Instance()->OpenGetHeart([] { /* hearts granted */ });
#pragma once
#include <functional>
#include <utility>

#include "game/screens/UiBase.h"

namespace UiPopup {

class UiGetHeart : public UiBase {
public:
    int heart = 200;                          // hearts per watched video; scene-set
    Engine::GameObject* iconAd = nullptr;     // the video icon on the claim button

    using UiBase::Open;
    // Shows the video icon only when the remote video switch is exactly 1.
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
