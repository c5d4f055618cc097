// lumetta: the makeover game, in a window or headless.
#include <cstdio>
#include <string>

#include "engine/device/Device.h"
#include "engine/platform/App.h"
#include "engine/platform/Options.h"
#include "engine/storage/DataFolder.h"
#include "game/characters/Character.h"
#include "game/core/Strings.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/NotificationData.h"
#include "game/data/SkinCareArt.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiHome.h"

int main(int argc, char** argv) {
    Engine::Options options;
    std::string optionError;
    if (!Engine::ParseOptions(argc, argv, options, optionError)) {
        std::fprintf(stderr, "lumetta: %s\n", optionError.c_str());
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
    Engine::AppDef app;
    app.start = [](Engine::World& world) {
        // The authored tables (texts of every language, catalogue, rigs, skin-care art, reminder
        // schedule) are checked before anything starts: a bad one stops the program with the file
        // and the entry.
        std::string error;
        if (!Core::Strings::LoadShared(error) || !Data::CharacterData::LoadShared(error) ||
            !Controller::Character::LoadRig(error) ||
            !UiPopup::UiHome::LoadStand(error) ||
            !Data::SkinCareArt::LoadShared(error) || !Data::NotificationData::LoadShared(error)) {
            std::fprintf(stderr, "lumetta: %s\n", error.c_str());
            return false;
        }
        Data::GameData::Open(Engine::DataFolder::File("settings.db"));
        // Before the photo store is read: a finished photo whose write was cut off is put in
        // place, and what other unfinished writes left behind is cleared.
        Gallery::ScreenShotHandler::TidyFiles(Data::GameData::Level(), UiPopup::UiGallery::kAlbum);
        Scenes::RegisterAll(world);
        if (!world.Scenes().LoadScene(Scenes::kStartup)) return false;
        // Every popup kind needs its template in the registry of the start-up scene.
        if (!Scenes::CheckStartup(error)) {
            std::fprintf(stderr, "lumetta: %s\n", error.c_str());
            return false;
        }
        return true;
    };
    app.stop = [](Engine::World&) { Data::GameData::Close(); };
    app.windowStateFile = "settings.db";  // the window's size and full screen, kept with the progress
    return Engine::RunApp(options, app);
}
