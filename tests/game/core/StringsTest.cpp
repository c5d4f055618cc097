// The string tables: what stops start-up (a table that does not parse, a key missing or unknown
// in a language, a placeholder or sprite mark the English text does not have), the language
// chosen from the device, the face that writes a language, and the shipped tables themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "game/core/Strings.h"

using Core::Strings;
namespace fs = std::filesystem;

namespace {

// For tables that ought to parse. An ASSERT cannot be used in a function that returns a value, so
// a failure is only recorded here and the caller must check for null before using the table.
std::unique_ptr<Strings> Parsed(const std::string& json, const std::string& file) {
    std::string error;
    auto t = Strings::Parse(json, file, error);
    EXPECT_NE(t, nullptr) << error;
    return t;
}

// Back to English and the platform's language whatever a test chose.
struct SharedTable : ::testing::Test {
    // The device language, the shared table and the log capture belong to the whole process. A
    // destructor runs even when an ASSERT has left the test early, so the next test does not
    // inherit them.
    ~SharedTable() override {
        Engine::Device::Load("");
        std::string error;
        EXPECT_TRUE(Strings::LoadShared("en", error)) << error;
        Engine::Log::SetCapture(false);
        Engine::Log::ClearCaptured();
    }
};

}  // namespace

TEST(Strings, ATableThatCannotBeReadNamesTheFileAndTheKey) {
    struct Row {
        const char* json;
        const char* error;  // the start of the message
    } rows[] = {
        {R"({"a": "x",)", "t.json: does not parse: parse error at line 1, column 11"},
        {R"(["a"])", "t.json: should hold an object of key -> text"},
        {"404044E44444E5", "t.json: does not parse: number overflow"},  // found by fuzzing: no parse error
        {R"({"a": 3})", R"(t.json: "a": should be a text)"},
        {R"({"a": ""})", R"(t.json: "a": an empty text)"},
        {R"({"": "x"})", "t.json: an empty key"},
        {R"({"a": "x", "b": "y", "a": "z"})", R"(t.json: "a": written twice)"},
        {R"({"a": "x", "b": {"a": 1}})", R"(t.json: "b": should be a text)"},  // a nested key is no second "a"
        {R"({"a": "buy {x} now"})", R"(t.json: "a": a malformed placeholder "{x}")"},
        {R"({"a": "buy {0 now"})", R"(t.json: "a": a malformed placeholder "{0 now")"},
        {R"({"a": "buy {123} now"})", R"(t.json: "a": a malformed placeholder "{123}")"},
        {R"({"a": "ok }"})", R"(t.json: "a": a lone '}')"},
        {R"({"a": "free <sprite index=>"})", R"(t.json: "a": a malformed sprite mark "<sprite index=>")"},
        {R"({"a": "free <sprite index=0"})", R"(t.json: "a": a malformed sprite mark "<sprite index=0")"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_EQ(Strings::Parse(r.json, "t.json", error), nullptr) << r.json;
        // rfind with position 0 matches only at the very start, which makes this a prefix check:
        // the parser's own wording may follow the part given in the row. The first row's text is
        // 10 characters long, so the parser meets its end at column 11.
        EXPECT_EQ(error.rfind(r.error, 0), 0u) << r.json << " -> " << error;
    }
    // Literal braces, every form of the mark and format fields are fine.
    auto t = Parsed(R"({"a": "{{0}} {0:N0} <sprite=1> <sprite index=\"2\"> <sprite index=0>", "b": "Chạm"})", "t.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Get("b"), "Chạm");
    // Multisets keep repeats, so a text that uses a mark twice differs from one that uses it once.
    // In the text above, the doubled braces of {{0}} are literal and add nothing, leaving {0:N0}
    // as the only placeholder, while the three ways of writing a sprite mark give 1, 2 and 0.
    std::multiset<std::string> placeholders;
    std::multiset<int> sprites;
    std::string error;
    ASSERT_TRUE(Strings::Marks(t->Get("a"), placeholders, sprites, error)) << error;
    EXPECT_EQ(placeholders, (std::multiset<std::string>{"{0:N0}"}));
    EXPECT_EQ(sprites, (std::multiset<int>{0, 1, 2}));
}

TEST(Strings, AnotherLanguageHasTheReferenceKeysPlaceholdersAndMarks) {
    // The reference for all rows: "buy" needs {0} and sprite 0 exactly once each, in whatever
    // order, and "free" needs neither.
    auto en = Parsed(R"({"buy": "purchase {0} <sprite index=0> for this item?", "free": "free"})", "en.json");
    ASSERT_NE(en, nullptr);
    struct Row {
        const char* json;
        const char* error;  // empty: accepted
    } rows[] = {
        {R"({"buy": "<sprite index=0> {0} mua nhé?", "free": "miễn phí"})", ""},  // another order is fine
        {R"({"buy": "mua {0} <sprite index=0>?"})", R"(vi.json: "free": missing (en.json has it))"},
        {R"({"buy": "mua {0} <sprite index=0>?", "free": "x", "fre": "y"})",
         R"(vi.json: "fre": an unknown key (en.json has no such text))"},
        {R"({"buy": "mua {1} <sprite index=0>?", "free": "x"})",
         R"(vi.json: "buy": the unknown placeholder {1} (en.json has {0} <sprite index=0>))"},
        {R"({"buy": "mua {0:N0} <sprite index=0>?", "free": "x"})",
         R"(vi.json: "buy": the unknown placeholder {0:N0} (en.json has {0} <sprite index=0>))"},
        {R"({"buy": "mua {0} <sprite index=1>?", "free": "x"})",
         R"(vi.json: "buy": the unknown sprite mark <sprite index=1> (en.json has {0} <sprite index=0>))"},
        {R"({"buy": "mua <sprite index=0>?", "free": "x"})",
         R"(vi.json: "buy": has <sprite index=0> but en.json has {0} <sprite index=0>)"},
        {R"({"buy": "mua {0} {0} <sprite index=0>?", "free": "x"})",
         R"(vi.json: "buy": has {0} {0} <sprite index=0> but en.json has {0} <sprite index=0>)"},
        {R"({"buy": "mua {0}?", "free": "<sprite index=0>"})",
         R"(vi.json: "buy": has {0} but en.json has {0} <sprite index=0>)"},
    };
    // Check() stops at the first fault it meets. In the last row both texts are wrong, but the
    // message speaks of "buy" alone. A placeholder counts with its format, so {0:N0} does not
    // stand in for {0}, and {0} written twice is refused although {0} itself is known.
    for (const Row& r : rows) {
        auto vi = Parsed(r.json, "vi.json");
        ASSERT_NE(vi, nullptr);
        std::string error;
        // An empty expected error means that the table is accepted, so Check() must return true
        // exactly for those rows. The next line then also proves that an accepted table leaves the
        // error empty.
        EXPECT_EQ(Strings::Check(*en, *vi, error), *r.error == '\0') << r.json;
        EXPECT_EQ(error, r.error) << r.json;
    }
}

TEST(Strings, LoadAllChecksEveryLanguageAndKeepsTheOneAsked) {
    TempFolder tmp;
    const fs::path dir = tmp.Path();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. Opening it replaces the old content, or makes the file again after it
    // was removed.
    auto write = [&](const char* file, const char* json) { std::ofstream(dir / file) << json; };
    write("en.json", R"({"play": "PLAY", "save": "Save"})");
    write("vi.json", R"({"play": "CHƠI", "save": "Lưu"})");
    struct Row {
        const char* code;
        const char* play;
    } rows[] = {{"en", "PLAY"}, {"vi", "CHƠI"}, {"fr", "PLAY"}, {"", "PLAY"}};
    for (const Row& r : rows) {
        std::string error;
        auto t = Strings::LoadAll(dir.string(), r.code, error);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(t->Get("play"), r.play) << r.code;
    }

    // A fault in any language stops the load, whichever language is asked for.
    const std::string vi = (dir / "vi.json").string(), en = (dir / "en.json").string();
    struct Fault {
        const char* file;
        const char* json;  // null: the file is removed
        std::string error;
    } faults[] = {
        {"vi.json", R"({"play": "CHƠI"})", vi + R"(: "save": missing ()" + en + " has it)"},
        {"vi.json", R"({"play": "CHƠI", "save": "Lưu")", vi + ": does not parse: parse error at line 1"},
        {"vi.json", nullptr, vi + ": cannot be read"},
        {"vi.json", R"({"play": "CHƠI", "save": "Lưu ☃"})", vi + R"(: "save": neither bundled face has the character '☃' (U+2603))"},
    };
    // Each row replaces or removes vi.json, so its fault is the only one in the folder; en.json
    // stays good throughout.
    for (const Fault& f : faults) {
        if (f.json) write(f.file, f.json);
        else fs::remove(dir / f.file);
        // Asking for "en" has to fail as well, although English has no fault, because every
        // language is checked before one is chosen.
        for (const char* code : {"en", "vi"}) {
            std::string error;
            EXPECT_EQ(Strings::LoadAll(dir.string(), code, error), nullptr) << f.error;
            // Compares only as many characters as the row gives, since the parse error goes on
            // with details of its own.
            EXPECT_EQ(error.substr(0, f.error.size()), f.error) << code;
        }
    }
}

TEST_F(SharedTable, TheDeviceLanguagePicksTheTableAndItsFace) {
    struct Row {
        const char* device;
        const char* play;
        const char* face;
    } rows[] = {
        {"Vietnamese", "CHƠI", Engine::Font::kFallbackName},
        {"English", "PLAY", Engine::Font::kDefaultName},
        {"French", "PLAY", Engine::Font::kDefaultName},  // no table: English
    };
    for (const Row& r : rows) {
        Engine::Device::SetLanguage(r.device);
        std::string error;
        // Called without a code, so the language comes from the device, which is why it must be
        // set first.
        ASSERT_TRUE(Strings::LoadShared(error)) << error;
        EXPECT_EQ(Core::Tr("home.play"), r.play) << r.device;
        // Callers go on asking for the default face by name, and the load decides which face that
        // name leads to. With Vietnamese first and English second, the rows also show that a later
        // load undoes the redirection.
        EXPECT_EQ(Engine::Font::Resolved(Engine::Font::kDefaultName), r.face) << r.device;
    }
}

TEST_F(SharedTable, AnUnknownKeyShowsItselfWithOneErrorLine) {
    Engine::Log::SetCapture(true);
    Engine::Log::ClearCaptured();
    EXPECT_EQ(Core::Tr("no.such.key"), "no.such.key");
    EXPECT_EQ(Core::Tr("no.such.key"), "no.such.key");
    const std::string log = Engine::Log::Captured();
    const std::string line = "no text for the key \"no.such.key\"";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    // Searches on from just past the first hit, so a second line for the same key would be found.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << log;
}

// The shipped tables load, and every character of every language is drawn by a bundled face:
// the one the game draws that language in writes each of its texts whole.
TEST(Strings, EveryCharacterOfEveryLanguageHasABundledFace) {
    std::vector<std::shared_ptr<Engine::Font>> bundled;
    for (const auto& entry : fs::directory_iterator(Engine::Assets::File("fonts"))) {
        const std::string ext = entry.path().extension().string();
        // Other files may lie in the folder beside the fonts; only these two endings, in lower
        // case, are taken as faces.
        if (ext != ".otf" && ext != ".ttf") continue;
        auto font = Engine::Font::Get(entry.path().string(), 32);
        ASSERT_NE(font, nullptr) << entry.path();
        bundled.push_back(font);
    }
    // Without this an empty or misplaced folder would show up below as a failure for each single
    // character.
    ASSERT_GE(bundled.size(), 2u);
    for (const Strings::Language& language : Strings::kLanguages) {
        SCOPED_TRACE(language.code);
        std::string error;
        auto table = Strings::LoadAll(Strings::Folder(), language.code, error);
        ASSERT_NE(table, nullptr) << error;
        // LoadAll() answers an unknown code with the English table, so the code is compared to
        // make sure that this really is the language asked for.
        EXPECT_EQ(table->Code(), language.code);
        for (const auto& [key, text] : table->Texts()) {
            std::u32string chars;
            // Works on whole characters, not bytes: the "Ơ" of "CHƠI" takes two bytes in UTF-8.
            // Each character is encoded again by itself, so that a failure can name the one that
            // is lacking.
            ASSERT_TRUE(Engine::Utf8::Decode(text, chars)) << key;
            for (char32_t c : chars) {
                const std::string one = Engine::Utf8::Encode(c);
                const bool drawn = std::any_of(bundled.begin(), bundled.end(), [&](const auto& f) { return f->Provides(one); });
                EXPECT_TRUE(drawn) << language.code << ".json \"" << key << "\": no bundled face has '" << one << "'";
            }
        }
        // A stricter demand than the loop above, which is content when any bundled face has the
        // character: here the single face picked for the language must provide each text whole.
        const std::string face = table->Face(&error);
        EXPECT_FALSE(face.empty()) << error;
        auto font = Engine::Font::Get(face, 32);
        ASSERT_NE(font, nullptr);
        for (const auto& [key, text] : table->Texts()) EXPECT_TRUE(font->Provides(text)) << face << " " << key;
    }
}
