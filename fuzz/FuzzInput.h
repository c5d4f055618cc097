// What every fuzz target shares: quiet logging, and a private folder for readers that take their
// input from a file in the data folder.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Turns the log off once: messages about bad input are expected and only slow the run.
inline void Quiet() {
    static const bool once = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)once;
}

// A folder of this process's own, made on first use and kept for the run.
inline const std::string& Folder() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("lumetta-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// Writes `bytes` to `path`, replacing it.
inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the input as `name` in Folder() and returns the folder.
inline const std::string& WriteInput(const std::string& name, std::string_view bytes) {
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                                 static_cast<std::streamsize>(bytes.size()));
    return Folder();
}

}  // namespace Fuzz
