// The `lumetta` command line.
//   Options o;
//   std::string error;
//   if (!ParseOptions(argc, argv, o, error)) { fprintf(stderr, "%s\n", error.c_str()); return 2; }
#pragma once
#include <cstdint>
#include <string>

namespace Engine {

struct Options {
    bool headless = false;
    std::string script;       // empty = no script
    std::string record;       // empty = no recording; else the script file the session is written to
    std::string dataDir;      // empty = the default data folder
    std::string assetsDir;    // empty = $LUMETTA_ASSETS, else found next to the executable
    int width = 540;          // window or headless frame, pixels
    int height = 960;
    bool sizeGiven = false;   // --size: it wins over the window's kept size
    bool fullScreen = false;  // --fullscreen: the window opens full screen
    uint64_t seed = 0;
    bool seedGiven = false;   // without --seed the seed comes from the clock
    std::string screenshots = ".";
    std::string logLevel = "info";
    std::string stats;        // empty = no frame timings written
    std::string language;     // --lang: a language name ("Vietnamese"); empty = the device's
    bool help = false;
    bool version = false;
};

// False with a one-line message for an unknown option, a missing or malformed value.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// The --help text.
std::string UsageText();

}  // namespace Engine
