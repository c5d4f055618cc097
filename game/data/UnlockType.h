// How a catalogue item is obtained (stored as int in the catalogue).
#pragma once

namespace Data {

enum class UnlockType : int {
    Unlocked = 0,     // available from the start
    Heart = 1,        // bought once for its price in hearts
    RewardedAd = 3,   // granted once after a rewarded video
    DailyReward = 4,  // stays locked; shows the heart badge
};

}  // namespace Data
