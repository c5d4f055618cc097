// The hearts shop, opened from the home screen: 200 hearts for each watched rewarded video (at
// once while the remote switch turns videos off).
//   UiManager::Instance()->OpenShop();
#pragma once
#include "game/screens/UiBase.h"

namespace Engine {
class ScrollArea;
class UiText;
}

namespace UiPopup {

class UiShop : public UiBase {
public:
    static constexpr int kVideoHearts = 200;

    Engine::ScrollArea* scrollRect = nullptr;   // the offers
    Engine::UiText* watchHeartText = nullptr;   // its inline sprite 0 is the video icon

    using UiBase::Open;
    // Scrolled to the top; the label reads "free" with the video icon unless videos are off.
    void Open() override;
    bool Close() override;
    void OnWatchHeartButton();
    void OnBackButton();
};

}  // namespace UiPopup
