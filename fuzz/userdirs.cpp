// user-dirs.dirs (where the photo library finds the pictures folder) on any bytes: no folder, or
// an absolute one.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/device/PhotoLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string found = Engine::PhotoLibrary::PicturesFromUserDirs(std::string(Fuzz::Text(data, size)), "/home/player");
    if (!found.empty() && found.front() != '/') std::abort();
    return 0;
}
