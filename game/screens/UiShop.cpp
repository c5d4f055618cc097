#include "game/screens/UiShop.h"

#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiText.h"
#include "game/core/Strings.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace UiPopup {

void UiShop::Open() {
    UiBase::Open();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    // Without the video service the videos count as shown (the remote switch's default).
    auto* ads = Plugins::AdsManager::Instance();
    const bool videos = !ads || ads->configShowRewardedAd != 0;
    if (watchHeartText) watchHeartText->SetText(Core::Tr(videos ? "shop.free_video" : "shop.free"));
}

bool UiShop::Close() { return UiBase::Close(); }

void UiShop::OnWatchHeartButton() {
    auto* ads = Plugins::AdsManager::Instance();
    if (!ads) return;
    // Nothing here depends on the popup still being open when the answer comes.
    ads->ShowVideoReward([](bool earned) {
        if (!earned) return;
        Data::GameData::AddHeart(kVideoHearts);
        if (auto* analytics = Plugins::HandleAnalytics::Instance())
            analytics->LogEventWithVersion(Plugins::HandleAnalytics::REWARD_200_HEART, "");
    });
}

void UiShop::OnBackButton() { Close(); }

}  // namespace UiPopup
