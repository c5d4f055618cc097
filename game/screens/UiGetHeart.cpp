#include "game/screens/UiGetHeart.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/Strings.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace UiPopup {

void UiGetHeart::Open() {
    UiBase::Open();
    auto* ads = Plugins::AdsManager::Instance();
    const bool icon = ads && ads->configShowRewardedAd == 1;
    if (iconAd) iconAd->SetActive(icon);
    if (message) message->SetText(Core::Tr(ads && ads->configShowRewardedAd == 0 ? kFreeMessage : kVideoMessage));
    if (claimLabel) claimLabel->SetAnchoredPosition({icon ? claimLabelShift : 0.0f, claimLabel->AnchoredPosition().y});
}

void UiGetHeart::OnClaimButton() {
    // The answer may come frames later, or after the popup is gone at the end of the run.
    auto* ads = Plugins::AdsManager::Instance();
    if (!ads) return;
    Engine::Ref<UiGetHeart> self(this);
    ads->ShowVideoReward([self](bool earned) {
        if (auto* popup = self.Get(); popup && earned) popup->Granted();
    });
}

void UiGetHeart::Granted() {
    Data::GameData::AddHeart(heart);
    // A copy: the continuation may open this popup again, replacing it.
    if (auto action = _action) action();
    Close();
    if (auto* analytics = Plugins::HandleAnalytics::Instance())
        analytics->LogEventWithVersion(Plugins::HandleAnalytics::REWARD_200_HEART, "");
}

void UiGetHeart::OnDismissButton() {
    _action = nullptr;
    Close();
}

}  // namespace UiPopup
