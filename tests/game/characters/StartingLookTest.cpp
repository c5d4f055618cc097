/*
 * Gives a new character one of five starting looks and checks what that leaves in the GameData
 * store. The look is written both as current parts and as first-time parts, and a second call for
 * the same character must change nothing.
 */
#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "game/characters/StartingLook.h"
#include "game/data/GameData.h"

using Controller::StartingLook;
using Data::GameData;

namespace {

struct StartingLookTest : ::testing::Test {
    TempFolder dir;
    void SetUp() override { GameData::Open(dir.File("look.db")); }
    void TearDown() override { GameData::Close(); }
};

}  // namespace

TEST_F(StartingLookTest, ANewCharacterGetsOnePresetOnceAndOnlyTheseParts) {
    int given = StartingLook::GiveIfNew(0);
    // The result is the index of the preset that was given, or -1 when none was. The expected
    // items are read through that index, so the test holds whichever preset is picked.
    ASSERT_GE(given, 0);
    ASSERT_LT(given, 5);
    const auto& p = StartingLook::kPresets[static_cast<size_t>(given)];
    const std::string worn[14] = {p.eyes, "EB0", "ZUX", "MO_NORMAL_0", p.hair, p.top, p.bottom,
                                  "ZUX", "S_NORMAL_0", "ZUX", "ZUX", "ZUX", "ZUX", "ZUX"};
    for (int part = 0; part < 14; ++part) EXPECT_EQ(GameData::GetCharacterPart(0, part), worn[part]) << part;
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, 4), p.hair);
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, 6), p.bottom);
    // Brows get the fixed EB0 as a current part but no first-time entry, and a first-time part
    // that was not written reads as empty, not as ZUX.
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, 1), "");
    EXPECT_NE(std::string(p.hair).find("TRUOC"), std::string::npos);  // every preset starts uncombed

    GameData::SetCharacterPart(0, 5, "JS1");
    EXPECT_EQ(StartingLook::GiveIfNew(0), -1);  // shown before: her look stays
    EXPECT_EQ(GameData::GetCharacterPart(0, 5), "JS1");
    EXPECT_EQ(GameData::GetCharacterPart(1, 0), "ZUX");  // another character is untouched
}
