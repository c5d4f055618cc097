/*
 * Turns the program's arguments into a filled Options, or into a one-line error, and holds the
 * help text that describes them. ParseOptions walks the arguments once from left to right, and two
 * small helpers inside it fetch the word after an option. The size, seed, language and log level
 * are checked here, so a bad value stops the start before any system is set up. Fields that no
 * argument names keep the defaults of Options.h, and an option given twice keeps its last value.
 * After a failure the Options may already hold the values read before the bad one.
 */
#include "engine/platform/Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Splits at the first 'x' and wants a whole number on both sides: "540x960" gives 540 and 960,
// while "1x2x3" fails because strtol stops at the second 'x' of "2x3". Both outputs are written
// only after every check has passed, so a refused text leaves the caller's size as it was.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::string a(text.substr(0, x)), b(text.substr(x + 1));
    char* end = nullptr;
    long wl = std::strtol(a.c_str(), &end, 10);
    // An empty half needs its own test: strtol reads nothing from it and leaves `end` on the
    // terminating zero, which looks like a complete number.
    if (a.empty() || *end) return false;
    long hl = std::strtol(b.c_str(), &end, 10);
    if (b.empty() || *end) return false;
    // This range check also catches overflow, since strtol clamps a number too large for a long to
    // its limit. It runs before the casts to int, which therefore cannot lose digits.
    if (wl < 64 || hl < 64 || wl > 8192 || hl > 8192) return false;
    w = static_cast<int>(wl);
    h = static_cast<int>(hl);
    return true;
}

}  // namespace

// Keep this in step with the option names in ParseOptions and the verbs in ParseScript; nothing
// ties the text to them. The literals join into one string, so each line needs its own \n.
std::string UsageText() {
    return "Usage: lumetta [options]\n"
           "  --headless            run without a window or audio device, on a fixed 1/60 s step\n"
           "  --script FILE         feed input from a script (coordinates in the 1080x1920 frame)\n"
           "  --record FILE         write the session's input as a script that replays it exactly\n"
           "                        (--headless, the seed and size named in its first lines)\n"
           "  --data-dir DIR        where progress and photos are kept\n"
           "  --assets DIR          the game's asset folder (default: $LUMETTA_ASSETS, else the one\n"
           "                        installed or built next to the program)\n"
           "  --size WxH            window or headless frame size in pixels (default: the window's\n"
           "                        size at the last exit, else 540x960)\n"
           "  --fullscreen          open the window full screen (F11 switches it at any time)\n"
           "  --seed N              seed of all randomness\n"
           "  --screenshots DIR     where `shot` and `dump` write (default: current folder)\n"
           "  --log-level LEVEL     debug, info, warning, error or off\n"
           "  --lang CODE           play in this language (en, vi, or a locale such as vi_VN.UTF-8)\n"
           "                        instead of the device's; the reminders follow it too\n"
           "  --stats FILE          write each frame's logic and draw times and a summary at exit\n"
           "  --help                show this text\n"
           "  --version             show the version\n"
           "Script commands: wait SECONDS | tap X Y | down X Y | move X Y | up X Y |\n"
           "  drag X1 Y1 X2 Y2 SECONDS | click HANDLER [N] | key NAME | pause | resume |\n"
           "  shot NAME | dump NAME | quit\n"
           "Keys: Escape (or a phone's back key) closes the topmost popup; F11 switches full screen\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves `i` past the word it takes, so the loop does not read an option's value as the
        // next option.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= argc) {
                error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // A folder or file: an empty one would silently mean the default (or nothing).
        auto path = [&](std::string& into) -> bool {
            if (!value(into)) return false;
            if (into.empty()) {
                error = "option " + std::string(arg) + " needs a path, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullScreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help and --version, so a wrong option later on the line
            // still gives an error.
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--script") {
            if (!path(out.script)) return false;
        } else if (arg == "--record") {
            if (!path(out.record)) return false;
        } else if (arg == "--data-dir") {
            if (!path(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!path(out.assetsDir)) return false;
        } else if (arg == "--stats") {
            if (!path(out.stats)) return false;
        } else if (arg == "--screenshots") {
            if (!path(out.screenshots)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size wants WxH (64..8192), got '" + v + "'";
                return false;
            }
            // Width and height have defaults, so the numbers alone cannot tell whether a size was
            // asked for. Runtime needs to know that before it reads the window's kept size.
            out.sizeGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            // strtoull reports an overflow only by setting errno and never clears it, so an old
            // ERANGE would otherwise refuse a good seed.
            errno = 0;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // strtoull takes a minus sign and wraps the number around: without the test of the
            // first character "-1" would become 18446744073709551615.
            if (v.empty() || *end || errno == ERANGE || v[0] == '-') {
                error = "--seed wants a non-negative integer, got '" + v + "'";
                return false;
            }
            out.seed = s;
            out.seedGiven = true;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            // The code is stored as a language name, the form in which Runtime passes it on to
            // Device.
            out.language = Device::LanguageFromLocale(v);
            if (v.empty() || out.language == "Unknown") {
                error = "--lang wants a language code such as en or vi, got '" + v + "'";
                return false;
            }
        } else if (arg == "--log-level") {
            if (!value(out.logLevel)) return false;
            // `level` serves only to check the word. Options keeps the text, and Runtime::Start
            // parses it again.
            LogLevel level{};
            if (!Log::ParseLevel(out.logLevel, level)) {
                error = "--log-level wants debug, info, warning, error or off, got '" + out.logLevel + "'";
                return false;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "' (try --help)";
            return false;
        }
    }
    return true;
}

}  // namespace Engine
