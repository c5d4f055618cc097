// The string-table reader on any bytes: a table parses or is refused with a message naming the
// file, and a parsed one is checked against the shipped English table and against itself (a
// table always agrees with itself).
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/storage/FileSystem.h"
#include "game/core/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using Core::Strings;
    static const std::unique_ptr<Strings> en = [] {
        std::string text, error;
        Engine::FileSystem::ReadFile(Strings::FileOf("en"), text);
        auto t = Strings::Parse(text, "en.json", error);
        if (!t) std::abort();  // the shipped table always parses
        return t;
    }();
    std::string error;
    auto table = Strings::Parse(std::string(Fuzz::Text(data, size)), "vi.json", error);
    if (!table) {
        if (error.rfind("vi.json: ", 0) != 0) std::abort();
        return 0;
    }
    if (!Strings::Check(*table, *table, error)) std::abort();
    if (!Strings::Check(*en, *table, error) && error.rfind("vi.json: ", 0) != 0) std::abort();
    for (const auto& [key, text] : table->Texts()) {
        if (table->Get(key) != text) std::abort();
    }
    return 0;
}
