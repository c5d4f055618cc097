/*
 * Loads the game's texts from one JSON file per language and hands them out by key. LoadAll parses
 * every language, checks each against the first one in kLanguages and makes sure a bundled face
 * can draw it, so a mistake in any file stops the load, not just one in the language wanted. The
 * chosen table becomes the shared one, which Tr reads and which is loaded on first use if nobody
 * did so earlier. Problems travel up as a message in `error` that names the file and, where there
 * is one, the key.
 */
#include "game/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace Core {
namespace {

// The table in use; null until the first load. Replacing it destroys the old table, and with it
// the texts that Get returned by reference.
std::unique_ptr<Strings> _shared;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Joins both kinds of mark with spaces for error messages, such as "{0} {1} <sprite index=2>", or
// gives "none" when there are no marks.
std::string Listed(const std::multiset<std::string>& placeholders, const std::multiset<int>& sprites) {
    std::string out;
    for (const std::string& p : placeholders) out += (out.empty() ? "" : " ") + p;
    for (int s : sprites) out += (out.empty() ? "" : " ") + std::string("<sprite index=") + std::to_string(s) + ">";
    return out.empty() ? "none" : out;
}

// A character as an author looks it up: the letter itself and its code point.
std::string Described(char32_t c) {
    char hex[16];
    // At least four hex digits are printed, so é shows as U+00E9, while a longer code point keeps
    // all its digits.
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return "'" + Engine::Utf8::Encode(c) + "' (" + hex + ")";
}

// The first character of `text` that `font` has no glyph for (none when it has them all).
std::optional<char32_t> FirstMissing(const Engine::Font& font, const std::string& text) {
    // The whole text is tried first; the search character by character runs only when that fails.
    if (font.Provides(text)) return std::nullopt;
    std::u32string chars;
    Engine::Utf8::Decode(text, chars);
    for (char32_t c : chars) {
        if (!font.Provides(Engine::Utf8::Encode(c))) return c;
    }
    return std::nullopt;
}

}  // namespace

// Scans the text once from left to right and collects its marks, stopping at the first malformed
// one with false and a message. The sets are multisets because a text may use the same mark twice,
// and Check compares the counts. On failure they may already hold the marks found before the
// error.
bool Strings::Marks(std::string_view text, std::multiset<std::string>& placeholders, std::multiset<int>& sprites,
                    std::string& error) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Doubled braces must be recognised before single ones: "{{0}}" is then the literal text
        // {0} and yields no placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;  // "{{" and "}}" are literal braces
            continue;
        }
        if (c == '}') {
            error = "a lone '}' (write \"}}\" for a brace)";
            return false;
        }
        if (c == '{') {
            const size_t close = text.find('}', i);
            const std::string_view body = close == std::string_view::npos ? text.substr(i + 1) : text.substr(i + 1, close - i - 1);
            // For "{1:N0}" the body is "1:N0" and the index is "1". The index must be one or two
            // digits, so {0} to {99} pass.
            const std::string_view index = body.substr(0, body.find(':'));
            const bool digits = !index.empty() && index.size() <= 2 &&
                                std::all_of(index.begin(), index.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); });
            // A '{' inside the body means an earlier placeholder was left open: in "{0 {1}" the
            // first '}' found belongs to the second one.
            if (close == std::string_view::npos || !digits || body.find('{') != std::string_view::npos) {
                error = "a malformed placeholder " + Quoted(text.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1)) +
                        " (write {0}, {1:N0}, ... or \"{{\" for a brace)";
                return false;
            }
            // The format is stored along with the index, so {0} and {0:N0} count as different
            // placeholders when languages are compared.
            placeholders.insert("{" + std::string(body) + "}");
            i = close;
            continue;
        }
        if (c == '<' && text.substr(i, 7) == "<sprite") {
            // The marks the text component draws: <sprite index=N>, <sprite index="N">, <sprite=N>.
            const size_t close = text.find('>', i);
            std::string tag(text.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1));
            // Cuts "<sprite" and ">" off the tag. For <sprite index="3"> that leaves index="3"
            // once spaces are gone, then ="3", then "3" in quotes, and finally 3. An unclosed tag
            // leaves nothing and fails the digit check below.
            std::string inner = close == std::string_view::npos ? "" : tag.substr(7, tag.size() - 8);
            std::erase(inner, ' ');
            if (inner.starts_with("index")) inner.erase(0, 5);
            std::string number = inner.starts_with("=") ? inner.substr(1) : "";
            if (number.size() >= 2 && number.front() == '"' && number.back() == '"') number = number.substr(1, number.size() - 2);
            // At most six digits are accepted, which keeps the std::stoi below within the range of
            // int.
            const bool ok = !number.empty() && number.size() <= 6 &&
                            std::all_of(number.begin(), number.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); });
            if (!ok) {
                error = "a malformed sprite mark " + Quoted(tag) + " (write <sprite index=0>)";
                return false;
            }
            sprites.insert(std::stoi(number));
            i = close;
        }
    }
    return true;
}

// Turns one file into a table, or returns null with `error` set at the first problem. Every text
// that gets in is a non-empty, valid UTF-8 string with well-formed marks, and Check relies on the
// latter.
std::unique_ptr<Strings> Strings::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    auto fail = [&](const std::string& where, const std::string& problem) {
        error = fileName + ": " + (where.empty() ? "" : Quoted(where) + ": ") + problem;
        return nullptr;
    };
    nlohmann::json doc;
    // A key written twice keeps only its last text in the parsed object: noticed while parsing.
    std::set<std::string> keys;
    std::string twice;
    auto noteKey = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 is the outermost object. Keys nested deeper need no noting, because a value that
        // is not a string is refused further down.
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            if (!keys.insert(parsed.get<std::string>()).second && twice.empty()) twice = parsed.get<std::string>();
        }
        // Returning true keeps every element; the callback only watches.
        return true;
    };
    try {
        doc = nlohmann::json::parse(text, noteKey);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string what = e.what();
        if (const size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
        return fail("", "does not parse: " + what);
    }
    if (!doc.is_object()) return fail("", "should hold an object of key -> text");
    if (!twice.empty()) return fail(twice, "written twice");
    auto out = std::make_unique<Strings>();
    out->_fileName = fileName;
    for (const auto& [key, value] : doc.items()) {
        if (key.empty()) return fail(key, "an empty key");
        if (!value.is_string()) return fail(key, "should be a text");
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty()) return fail(key, "an empty text");
        std::u32string chars;
        if (!Engine::Utf8::Decode(s, chars)) return fail(key, "is not valid UTF-8");
        std::multiset<std::string> placeholders;
        std::multiset<int> sprites;
        std::string problem;
        if (!Marks(s, placeholders, sprites, problem)) return fail(key, problem);
        out->_texts.emplace(key, s);
    }
    return out;
}

// Requires both tables to have the same keys and each pair of texts to have the same marks. Order
// within a text is free, so a translation may put {1} before {0}.
bool Strings::Check(const Strings& reference, const Strings& other, std::string& error) {
    auto fail = [&](const std::string& key, const std::string& problem) {
        error = other._fileName + ": " + Quoted(key) + ": " + problem;
        return false;
    };
    for (const auto& [key, text] : reference._texts) {
        auto it = other._texts.find(key);
        if (it == other._texts.end()) return fail(key, "missing (" + reference._fileName + " has it)");
        std::multiset<std::string> wantP, gotP;
        std::multiset<int> wantS, gotS;
        std::string ignored;
        // The results are not looked at, since Parse has already refused texts with malformed
        // marks.
        Marks(text, wantP, wantS, ignored);
        Marks(it->second, gotP, gotS, ignored);
        for (const std::string& p : gotP) {
            if (!wantP.contains(p)) return fail(key, "the unknown placeholder " + p + " (" + reference._fileName + " has " + Listed(wantP, wantS) + ")");
        }
        for (int s : gotS) {
            if (!wantS.contains(s)) {
                return fail(key, "the unknown sprite mark <sprite index=" + std::to_string(s) + "> (" + reference._fileName +
                                     " has " + Listed(wantP, wantS) + ")");
            }
        }
        // The loops above catch foreign marks and can name them; this catches wrong counts. If the
        // reference has {0} twice and the other text has it once, only this comparison notices.
        if (wantP != gotP || wantS != gotS) {
            return fail(key, "has " + Listed(gotP, gotS) + " but " + reference._fileName + " has " + Listed(wantP, wantS));
        }
    }
    // The first loop cannot see keys that exist only in the other table, so they are looked for
    // from this side.
    for (const auto& [key, text] : other._texts) {
        if (!reference._texts.contains(key)) return fail(key, "an unknown key (" + reference._fileName + " has no such text)");
    }
    return true;
}

// Finds one face that can draw every text in the table, trying the default before the fallback.
// Returns its name, or an empty string when neither will do; `error` may be null if the caller
// does not want the reason.
std::string Strings::Face(std::string* error) const {
    std::string fault;
    for (const char* face : {Engine::Font::kDefaultName, Engine::Font::kFallbackName}) {
        const std::shared_ptr<Engine::Font> font = Engine::Font::Get(face, 16);
        if (!font) {
            fault = std::string("the face ") + face + " cannot be opened";
            continue;
        }
        // Drops what was noted about the previous face; otherwise the fallback could never be
        // accepted.
        fault.clear();
        for (const auto& [key, text] : _texts) {
            if (auto missing = FirstMissing(*font, text)) {
                fault = Quoted(key) + ": neither bundled face has the character " + Described(*missing);
                break;
            }
        }
        if (fault.empty()) return face;
    }
    if (error) *error = _fileName + ": " + fault;
    return "";
}

// The first language in kLanguages is the reference for all the others. The loop goes on after the
// wanted language is found, so that the remaining files are checked too.
std::unique_ptr<Strings> Strings::LoadAll(const std::string& folder, std::string_view code, std::string& error) {
    std::unique_ptr<Strings> reference, chosen;
    for (const Language& language : kLanguages) {
        const std::string path = Engine::FileSystem::Join(folder, std::string(language.code) + ".json");
        std::string text;
        if (!Engine::FileSystem::ReadFile(path, text)) {
            error = path + ": cannot be read";
            return nullptr;
        }
        std::unique_ptr<Strings> table = Parse(text, path, error);
        if (!table) return nullptr;
        table->_code = language.code;
        if (reference && !Check(*reference, *table, error)) return nullptr;
        if (table->Face(&error).empty()) return nullptr;
        const bool wanted = code == language.code;
        if (!reference) {
            reference = std::move(table);
            // A copy is taken because the reference is still needed to check the languages that
            // follow.
            if (wanted) chosen = std::make_unique<Strings>(*reference);
        } else if (wanted) {
            chosen = std::move(table);
        }
    }
    // With a code that matches no language, nothing was chosen and the reference table is
    // returned.
    return chosen ? std::move(chosen) : std::move(reference);
}

const std::string& Strings::Get(std::string_view key) const {
    if (auto it = _texts.find(key); it != _texts.end()) return it->second;
    // A missing key is returned as its own text, so the gap shows on screen. The set remembers the
    // key, which limits the log to one error per key and table and gives the returned reference
    // something lasting to point to.
    auto [at, added] = _reported.emplace(key);
    if (added) Engine::Log::Error("strings", "no text for the key ", Quoted(key), " in ", _fileName.empty() ? "the table" : _fileName);
    return *at;
}

std::string Strings::CodeFor(std::string_view languageName) {
    for (const Language& language : kLanguages) {
        if (languageName == language.name) return language.code;
    }
    // A system language without a table of its own gets the first one listed.
    return kLanguages[0].code;
}

std::string Strings::Folder() { return Engine::Assets::File("strings"); }

std::string Strings::FileOf(std::string_view code) { return Engine::Assets::File("strings/" + std::string(code) + ".json"); }

bool Strings::LoadShared(std::string& error) {
    return LoadShared(CodeFor(Engine::Device::SystemLanguage()), error);
}

bool Strings::LoadShared(std::string_view code, std::string& error) {
    std::unique_ptr<Strings> loaded = LoadAll(Folder(), code, error);
    // On failure the table already in use stays in place.
    if (!loaded) return false;
    const std::string face = loaded->Face();
    // LoadAll has accepted the table, so `face` names one of the two bundled faces. The fallback's
    // name is passed only when the default cannot draw these texts.
    Engine::Font::Substitute(Engine::Font::kDefaultName, face == Engine::Font::kDefaultName ? "" : face);
    _shared = std::move(loaded);
    Engine::Log::Info("strings", "texts in ", _shared->_code, " (", _shared->_fileName, "), face ", face);
    return true;
}

const Strings& Strings::Shared() {
    if (!_shared) {
        std::string error;
        if (!LoadShared(error)) {
            Engine::Log::Error("strings", error);
            // An empty table takes the place of the failed one, so the load is not tried again on
            // every call, and Get answers with the keys themselves.
            _shared = std::make_unique<Strings>();
        }
    }
    return *_shared;
}

const std::string& Tr(std::string_view key) { return Strings::Shared().Get(key); }

}  // namespace Core
