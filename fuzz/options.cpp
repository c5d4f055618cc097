// The command line on any words (the input split at NUL bytes): an error with a message, or
// options that hold only what their checks allow.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/platform/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::vector<std::string> words{"lumetta"};
    std::string word;
    for (char c : Fuzz::Text(data, size)) {
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    Engine::Options options;
    std::string error;
    if (!Engine::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (options.width < 64 || options.width > 8192 || options.height < 64 || options.height > 8192) std::abort();
    if (options.screenshots.empty()) std::abort();  // given or not, a folder
    // A path option given with an empty value is an error: each one here is unset or not empty.
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        for (const char* option : {"--data-dir", "--script", "--record", "--assets", "--stats", "--screenshots"}) {
            if (words[i] == option && words[i + 1].empty()) std::abort();
        }
    }
    return 0;
}
