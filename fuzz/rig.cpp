// The rig loader on any text: null with a message, or rig data.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/skeleton/SkeletonLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string error;
    auto rig = Engine::SkeletonLoader::Parse(Fuzz::Text(data, size), "rig.json", error);
    if (!rig && error.empty()) std::abort();
    return 0;
}
