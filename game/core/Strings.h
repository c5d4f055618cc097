// The texts the game shows, in the player's language: one table per language in the assets'
// strings folder (en.json, vi.json: an object of key -> text), English the reference. Texts keep
// the composite placeholders of Core::Format ("{0}", "{0:N0}") and the inline sprite marks of
// the text component ("<sprite index=0>").
//   if (!Core::Strings::LoadShared(error)) { ... }     // start-up: every language checked
//   label->SetText(Core::Tr("home.play"));
//   question->SetText(Core::Format(Core::Tr("confirm.question"), price));
// The language is the device's (Engine::Device::SystemLanguage, which --lang and device.json can
// set); a language without a table plays in English. The table also picks the face: a language
// the default face cannot write wholly (Vietnamese) is drawn in the fallback face throughout, so
// one screen never mixes two faces.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Core {

class Strings {
public:
    struct Language {
        const char* code;  // the table's file name without ".json"
        const char* name;  // as Engine::Device::SystemLanguage names it
    };
    // Entry 0 is the reference: every other table has exactly its keys, placeholders and marks.
    static constexpr Language kLanguages[] = {{"en", "English"}, {"vi", "Vietnamese"}};

    // Reads one table. Null with a one-line message naming the file (and the key) when it does
    // not parse, is not an object of non-empty strings, or holds a malformed placeholder or mark.
    static std::unique_ptr<Strings> Parse(const std::string& text, const std::string& fileName, std::string& error);
    // False with a message naming `other`'s file and the key when its keys differ from the
    // reference's (missing or unknown) or a text's placeholders or sprite marks differ from the
    // reference text's.
    static bool Check(const Strings& reference, const Strings& other, std::string& error);
    // Reads and checks every language's table in `folder`; the table of `code` (English for a
    // code without one), or null with the message of the first fault.
    static std::unique_ptr<Strings> LoadAll(const std::string& folder, std::string_view code, std::string& error);

    // The text of `key`; an unknown key is a programming fault: one error line per key, and the
    // key itself shows. Valid as long as the table.
    [[nodiscard]] const std::string& Get(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const { return _texts.find(key) != _texts.end(); }
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Texts() const { return _texts; }
    [[nodiscard]] const std::string& Code() const { return _code; }
    [[nodiscard]] const std::string& FileName() const { return _fileName; }
    // The first of the default face and the fallback face that has every character of every
    // text; empty when neither has (`error` then names the key and the character).
    [[nodiscard]] std::string Face(std::string* error = nullptr) const;

    // The table of the device's language (or of `code`), checked with all the others; its face
    // stands in for the default face from then on (Engine::Font::Substitute). False with the
    // message of the first fault, keeping the table in use before. Main thread.
    static bool LoadShared(std::string& error);
    static bool LoadShared(std::string_view code, std::string& error);
    // The table in use; loaded on first use when start-up did not (tests), an empty one with an
    // error line when the tables are bad.
    [[nodiscard]] static const Strings& Shared();
    // "vi" for "Vietnamese", and so on; "en" for a language without a table.
    [[nodiscard]] static std::string CodeFor(std::string_view languageName);
    // The assets' strings folder, and a language's file in it.
    [[nodiscard]] static std::string Folder();
    [[nodiscard]] static std::string FileOf(std::string_view code);

    // The placeholders ("{0}", "{1:N0}") and the sprite indices of a text; false with `error`
    // at a malformed one ("{x}", "{0", "<sprite index=>").
    static bool Marks(std::string_view text, std::multiset<std::string>& placeholders, std::multiset<int>& sprites,
                      std::string& error);

private:
    std::map<std::string, std::string, std::less<>> _texts;
    std::string _code, _fileName;
    mutable std::set<std::string, std::less<>> _reported;  // unknown keys already logged
};

// The text of `key` in the table in use.
[[nodiscard]] const std::string& Tr(std::string_view key);

}  // namespace Core
