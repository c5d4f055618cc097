// Runs the lumetta binary with arguments and collects its exit code and output (stdout and
// stderr together).
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include "common/TempFolder.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/storage/DataFolder.h"
#include "game/services/sdk/ConsentService.h"

// A shell command line (its own environment settings and `cd` allowed).
inline std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string cmd = command + " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "cannot start " + cmd};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline std::pair<int, std::string> RunLumetta(const std::string& args) {
    return RunCommand(std::string(LUMETTA_BINARY) + " " + args);
}

// A fresh data folder and shots folder per test, removed afterwards. The folder holds an ad
// consent accepted earlier, so no consent form stands in front of the game; ForgetConsent()
// makes it a first start in that respect too.
class LumettaFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The game speaks the system's language: the runs here are English unless they say
        // otherwise with --lang, whatever the machine's locale.
        setenv("LC_ALL", "C.UTF-8", 1);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "shots");
        std::string previous = Engine::DataFolder::Path();
        Engine::DataFolder::Set((dir / "data").string());
        Plugins::Sdk::ConsentService::Store(/*accepted=*/true);
        Engine::DefaultPreferences::Close();
        Engine::DataFolder::Set(previous);
    }
    void ForgetConsent() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(dir / "data" / (std::string(Engine::DefaultPreferences::kFile) + suffix));
        }
    }
    TempFolder tmp;
    std::filesystem::path dir{tmp.Path()};
};

// The sprite of the step strip's current cell in a dump: "progress_NN" for step NN, "" when no
// cell of the strip shows an in-progress icon.
inline std::string CurrentStepIcon(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.find("StepBar/List/") == std::string::npos || !o.contains("sprite")) continue;
        const std::string sprite = o["sprite"];
        if (sprite.rfind("progress_", 0) == 0 && o["visible"] == true) return sprite;
    }
    return "";
}
