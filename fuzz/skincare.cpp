// The skin-care table loader on any text. It reads two files, the tool table and the doll's bone
// table: the first byte picks which one the input replaces ("0": the tools, "1": the bones, or any even or odd byte),
// the other is the game's own. Null with a message, or a table with every icon.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "game/data/SkinCareArt.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (!in) std::abort();  // the staged tables must be there
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    static const std::string tools = ReadAll(Data::SkinCareArt::ToolsPath());
    static const std::string bones = ReadAll(Data::SkinCareArt::BonesPath());
    if (size == 0) return 0;
    const std::string input(Fuzz::Text(data + 1, size - 1));
    const bool fuzzBones = (data[0] & 1) != 0;
    std::string error;
    auto art = Data::SkinCareArt::Parse(fuzzBones ? tools : input, "tools.json", fuzzBones ? input : bones,
                                        "pieces.json", error, [](const std::string&) { return true; });
    if (!art) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (art->icons.size() != Data::SkinCareArt::kIcons) std::abort();
    return 0;
}
