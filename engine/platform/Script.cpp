/*
 * Turns a script's text into a list of ScriptCommand values, checking words, counts and ranges
 * before anything is played. Each line is cut at its comment, split into words and matched by its
 * first word; the first bad line stops the parse with an error that names the file and line. The
 * limits come from Script.h and keep the later arithmetic on frames and indices within an int.
 * Whether a key, button or handler exists is not checked here, since that depends on the running
 * game.
 */
#include "engine/platform/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Engine {
namespace {

// A number in [lo, hi]; anything else (not a number, infinite, out of range) is refused.
bool Number(const std::string& word, double lo, double hi, double& out) {
    // strtod also accepts "inf" and "nan", and turns "1e999" into infinity, hence the isfinite
    // test. `out` is written even when the number is refused, so callers must drop it on false.
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out) && out >= lo && out <= hi;
}

// A name used for a file in the screenshots folder: no folders, nothing hidden.
bool SafeName(const std::string& name) {
    // The leading dot rules out ".." as well as hidden files.
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

}  // namespace

// Commands are appended to `out`, which is not cleared first. After an error it still holds the
// commands of the lines before the bad one.
bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting at white space also drops the carriage return of a line that ends in CR LF.
        for (std::string s; words >> s;) w.push_back(s);
        // Blank and comment-only lines give no command but have been counted, so error messages
        // match an editor's line numbers.
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptCommand c{};
        c.line = number;
        const std::string& verb = w[0];
        // Number and strtoll read C strings and would stop at a NUL, so the rest of such a word
        // would go unnoticed. A NUL inside a comment has already been cut away.
        if (line.find('\0') != std::string::npos) return fail("a NUL byte inside the line");
        // Coordinates, then seconds when `timed`: each in its range.
        auto numbers = [&](size_t count, std::initializer_list<double*> into, bool timed) -> bool {
            // The verb is one word more than its numbers: drag needs exactly 6 words. Extra words
            // are refused, not ignored.
            if (w.size() != count + 1) return false;
            size_t i = 1;
            for (double* p : into) {
                // Only the last number can be seconds. For drag, words 1 to 4 are coordinates and
                // word 5 is the duration.
                const bool isSeconds = timed && i == count;
                if (!(isSeconds ? Number(w[i], 0, kScriptMaxSeconds, *p)
                                : Number(w[i], -kScriptMaxCoordinate, kScriptMaxCoordinate, *p)))
                    return false;
                ++i;
            }
            return true;
        };
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!numbers(1, {&c.seconds}, true)) return fail("wait wants SECONDS (0 to 86400)");
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap"    ? ScriptCommand::Kind::Tap
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "move" ? ScriptCommand::Kind::Move
                                      : ScriptCommand::Kind::Up;
            if (!numbers(2, {&c.x, &c.y}, false)) return fail(verb + " wants X Y (-100000 to 100000)");
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (!numbers(5, {&c.x, &c.y, &c.x2, &c.y2, &c.seconds}, true))
                return fail("drag wants X1 Y1 X2 Y2 SECONDS (coordinates -100000 to 100000, 0 to 86400 s)");
        } else if (verb == "click") {
            c.kind = ScriptCommand::Kind::Click;
            if (w.size() < 2 || w.size() > 3) return fail("click wants HANDLER [N]");
            c.name = w[1];
            if (w.size() == 3) {
                // Parsed wide and checked before narrowing: a huge N must not wrap to a negative index.
                char* end = nullptr;
                // strtoll leaves errno alone on success, so an old ERANGE has to be cleared first.
                errno = 0;
                long long n = std::strtoll(w[2].c_str(), &end, 10);
                if (*end || errno == ERANGE || n < 1 || n > kScriptMaxClickIndex)
                    return fail("click wants N from 1 to 9999");
                c.index = static_cast<int>(n);
            }
        } else if (verb == "shot" || verb == "dump") {
            c.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
            if (w.size() != 2 || !SafeName(w[1])) return fail(verb + " wants a NAME (no folders)");
            c.name = w[1];
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (w.size() != 2) return fail("key wants a NAME (F2, Space, A ...)");
            // Any word passes; it is handed to Input as it stands when the key is pressed.
            c.name = w[1];
        } else if (verb == "quit" || verb == "pause" || verb == "resume") {
            c.kind = verb == "quit"    ? ScriptCommand::Kind::Quit
                     : verb == "pause" ? ScriptCommand::Kind::Pause
                                       : ScriptCommand::Kind::Resume;
            if (w.size() != 1) return fail(verb + " takes nothing");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace Engine
