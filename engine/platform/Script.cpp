#include "engine/platform/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Engine {
namespace {

bool Number(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out);
}

// A name used for a file in the screenshots folder: no folders, nothing hidden.
bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

}  // namespace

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
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptCommand c{};
        c.line = number;
        const std::string& verb = w[0];
        auto numbers = [&](size_t count, std::initializer_list<float*> into) -> bool {
            if (w.size() != count + 1) return false;
            size_t i = 1;
            for (float* p : into) {
                if (!Number(w[i++], *p)) return false;
            }
            return true;
        };
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!numbers(1, {&c.seconds}) || c.seconds < 0) return fail("wait wants SECONDS (>= 0)");
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap"    ? ScriptCommand::Kind::Tap
                     : verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "move" ? ScriptCommand::Kind::Move
                                      : ScriptCommand::Kind::Up;
            if (!numbers(2, {&c.x, &c.y})) return fail(verb + " wants X Y");
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (!numbers(5, {&c.x, &c.y, &c.x2, &c.y2, &c.seconds}) || c.seconds < 0)
                return fail("drag wants X1 Y1 X2 Y2 SECONDS");
        } else if (verb == "click") {
            c.kind = ScriptCommand::Kind::Click;
            if (w.size() < 2 || w.size() > 3) return fail("click wants HANDLER [N]");
            c.name = w[1];
            if (w.size() == 3) {
                char* end = nullptr;
                long n = std::strtol(w[2].c_str(), &end, 10);
                if (*end || n < 1) return fail("click wants N >= 1");
                c.index = static_cast<int>(n);
            }
        } else if (verb == "shot" || verb == "dump") {
            c.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
            if (w.size() != 2 || !SafeName(w[1])) return fail(verb + " wants a NAME (no folders)");
            c.name = w[1];
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (w.size() != 1) return fail("quit takes nothing");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace Engine
