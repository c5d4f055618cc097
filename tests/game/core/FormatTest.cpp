/*
 * Compares the game's composite format strings with the exact text they must produce, from plain
 * placeholders to zero padding, digit grouping, escaped braces and missing arguments.
 */
#include <gtest/gtest.h>

#include "game/core/Format.h"

using Core::Format;

TEST(Format, CompositeFormatsOfTheGame) {
    struct Row {
        std::string got;
        std::string want;
    };
    // Zeros give a minimum width, so 9 with {0:00} becomes 09. Doubled braces stand for one
    // literal brace: in {{{0}}} the outer pairs become { and } around the argument 5. Grouping
    // counts digits without the sign, giving -1,000.
    const Row rows[] = {
        {Format("{0}_{1}", "CharacterStep", 3), "CharacterStep_3"},
        {Format("Current_{0}_{1}", "CharacterStep", 12), "Current_CharacterStep_12"},
        {Format("{0}_{1}_{2}", "ItemUnlocked", 14, "bg_3"), "ItemUnlocked_14_bg_3"},
        {Format("{0:000}_{1}", 1, "4_DRESS_COMPLETED"), "001_4_DRESS_COMPLETED"},
        {Format("{0:000}_{1}_{2:00}_{3}", 12, "3_STEP", 9, "NEXT"), "012_3_STEP_09_NEXT"},
        {Format("{0:000}", 1234), "1234"},  // wider than the pad: kept whole
        {Format("{0:00}", 0), "00"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:#,##0}", 999), "999"},
        {Format("{0:#,##0}", -1000), "-1,000"},
        {Format("idle_to_pose{0}", 2), "idle_to_pose2"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{1}{0}", "a", "b"), "ba"},
        {Format("{2}", "a"), "{2}"},  // missing argument stays as written
        {Format("", 1), ""},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}
