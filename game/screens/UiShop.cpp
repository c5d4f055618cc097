#include "game/screens/UiShop.h"

#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiText.h"
#include "game/data/GameData.h"
#include "game/screens/VideoReward.h"
#include "game/services/HandleAnalytics.h"

namespace UiPopup {

void UiShop::Open() {
    UiBase::Open();
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    if (watchHeartText) watchHeartText->SetText(VideoReward::Config() != 0 ? "free <sprite index=0>" : "free");
}

bool UiShop::Close() { return UiBase::Close(); }

void UiShop::OnWatchHeartButton() {
    // Nothing here depends on the popup still being open when the answer comes.
    VideoReward::Show([](bool earned) {
        if (!earned) return;
        Data::GameData::AddHeart(kVideoHearts);
        if (auto* analytics = Plugins::HandleAnalytics::Instance())
            analytics->LogEventWithVersion(Plugins::HandleAnalytics::REWARD_200_HEART, "");
    });
}

void UiShop::OnBackButton() { Close(); }

}  // namespace UiPopup
