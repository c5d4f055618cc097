// The script parser on any text: it either fails with a message naming the line, or every command
// it returns lies in the documented ranges.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/platform/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::vector<Engine::ScriptCommand> cmds;
    std::string error;
    if (!Engine::ParseScript(std::string(Fuzz::Text(data, size)), "fuzz.txt", cmds, error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // the message names the file and line
        return 0;
    }
    for (const auto& c : cmds) {
        auto inRange = [](double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
        if (!inRange(c.x, Engine::kScriptMaxCoordinate) || !inRange(c.y, Engine::kScriptMaxCoordinate) ||
            !inRange(c.x2, Engine::kScriptMaxCoordinate) || !inRange(c.y2, Engine::kScriptMaxCoordinate) ||
            !inRange(c.seconds, Engine::kScriptMaxSeconds) || c.seconds < 0 || c.index < 1 ||
            c.index > Engine::kScriptMaxClickIndex || c.line < 1) {
            std::abort();
        }
    }
    return 0;
}
