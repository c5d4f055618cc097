// lumetta: starts the engine on the start-up scene.
#include <cstdio>
#include <string>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/platform/Options.h"
#include "engine/storage/DataFolder.h"

int main(int argc, char** argv) {
    Engine::Options options;
    std::string error;
    if (!Engine::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lumetta: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Engine::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("lumetta %s\n", std::string(Engine::Device::Version()).c_str());
        return 0;
    }
    Engine::DataFolder::Set(Engine::DataFolder::Resolve(options.dataDir));
    Engine::World world;
    world.Scenes().Register("Startup", [](Engine::World&, Engine::Scene&) {});
    world.Scenes().LoadScene("Startup");
    world.StepFrames(60);
    return 0;
}
