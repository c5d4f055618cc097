// How the reward popups reach the rewarded-video service: a video request answered through a
// callback (true once the reward is earned; some outcomes never answer) and the remote switch
// that tells reward buttons whether a video is involved (0 = videos off, answered true at once).
//   UiPopup::VideoReward::Show([](bool earned) { if (earned) ...; });
// Until the service is part of the game the answer comes from `answer` (tests set it); with none
// set a request is never answered.
#pragma once
#include <functional>
#include <utility>

namespace UiPopup::VideoReward {

inline std::function<void(std::function<void(bool)>)> answer;
inline int configShowRewardedAd = 1;

inline void Show(std::function<void(bool)> action) {
    if (configShowRewardedAd == 0) {
        action(true);
        return;
    }
    if (answer) answer(std::move(action));
}

[[nodiscard]] inline int Config() { return configShowRewardedAd; }

}  // namespace UiPopup::VideoReward
