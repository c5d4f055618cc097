// UTF-8 decoding for the glyph checks: well-formed texts give their code points, every kind of
// malformed sequence is refused.
#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

using namespace Engine;

TEST(Utf8, DecodesAndRefusesAsATable) {
    struct Row {
        const char* what;
        std::string text;
        bool ok;
        std::u32string chars;  // those decoded (before the fault)
    } rows[] = {
        {"ascii", "Tap!", true, U"Tap!"},
        {"two bytes", "\xC3\xA2", true, U"\u00E2"},                 // â
        {"three bytes", "Ch\xE1\xBA\xA1m", true, U"Ch\u1EA1m"},      // Chạm
        {"four bytes", "\xF0\x9F\x92\x96", true, U"\U0001F496"},    // a heart
        {"empty", "", true, U""},
        {"lone continuation", "a\x80", false, U"a"},
        {"cut short", "a\xE1\xBA", false, U"a"},
        {"overlong", "\xC0\xAF", false, U""},
        {"surrogate", "\xED\xA0\x80", false, U""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, U""},
        {"bad lead byte", "\xFF", false, U""},
    };
    for (const Row& r : rows) {
        std::u32string out;
        EXPECT_EQ(Utf8::Decode(r.text, out), r.ok) << r.what;
        EXPECT_EQ(out, r.chars) << r.what;
        if (r.ok) {
            std::string back;
            for (char32_t c : out) back += Utf8::Encode(c);
            EXPECT_EQ(back, r.text) << r.what;
        }
    }
}
