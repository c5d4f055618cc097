// The starting look a character gets the first time the home screen shows her: one of five
// presets, stored as her worn items and as her first-time items (the rigs' defaults for eyes,
// hair, top and bottom from then on).
#pragma once
#include <array>
#include <string>

namespace Controller {

class StartingLook {
public:
    struct Preset {
        const char* eyes;
        const char* hair;
        const char* top;
        const char* bottom;
    };
    static constexpr std::array<Preset, 5> kPresets{{
        {"EY_NORMAL_0", "FH_NORMAL0_TRUOC", "SH_NORMAL_0", "SK_NORMAL_0"},
        {"EY_NORMAL_2", "FH_NORMAL3_TRUOC", "SH_NORMAL_0", "SK_NORMAL_0"},
        {"EY_NORMAL_2", "FH_NORMAL4_TRUOC", "SH_NORMAL_0", "SK_NORMAL_0"},
        {"EY_NORMAL_1", "MH_NORMAL1_TRUOC", "SH_NORMAL_1", "SK_NORMAL_1"},
        {"EY_NORMAL_1", "MH_NORMAL2_TRUOC", "SH_NORMAL_1", "SK_NORMAL_1"},
    }};

    // Gives the character a random preset unless she already has her look. The flag and the
    // look are stored together: a kill can never leave her flagged but undressed. Returns the
    // preset index given, or -1 when she had one.
    static int GiveIfNew(int characterId);
    // Stores preset `index` for the character (the flag included).
    static void Give(int characterId, int index);
};

}  // namespace Controller
