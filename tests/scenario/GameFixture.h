// The real game on the engine's headless runtime: the start-up scene, a fresh data folder, a
// fixed 1/60 s step, a simulated finger and the software renderer (drawing only when asked).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "engine/device/DefaultPreferences.h"
#include "engine/input/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/audio/SoundManager.h"
#include "game/core/Strings.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiButton.h"
#include "game/services/sdk/ConsentService.h"

class GameWorld {
public:
    // A headless screen of width x height pixels, the device in `language` (a name as
    // Engine::Device::SystemLanguage gives them; empty = as device.json or the platform says) and
    // the game's texts in its table.
    explicit GameWorld(const std::string& dataDir, int width = 540, int height = 960,
                       const std::string& language = "English") {
        std::string error;
        runtime = Engine::Runtime::Create(
            {.width = width, .height = height, .dataDir = dataDir, .seed = 1, .logFile = false, .language = language}, error);
        if (!runtime || !Core::Strings::LoadShared(error)) {
            ADD_FAILURE() << error;
            std::abort();
        }
        world = &runtime->GetWorld();
        Data::GameData::Open(Engine::DataFolder::File("settings.db"));
        Scenes::RegisterAll(*world);
    }
    ~GameWorld() {
        runtime->ShutdownWorld();
        Data::GameData::Close();
        Engine::DefaultPreferences::Close();
        std::string error;
        Core::Strings::LoadShared("en", error);  // the next world starts from English again
    }
    void Boot() { world->Scenes().LoadScene(Scenes::kStartup); }
    // Steps until the play scene has resumed (the overlay is hidden) or gives up.
    void Frames(int n) { world->StepFrames(n); }
    [[nodiscard]] std::string ActiveScene() const { return world->Scenes().ActiveScene()->Name(); }
    // Taps the centre of the n-th (from 0, in dump order) clickable button running `handler`;
    // false if there is none or something lies on top.
    bool Click(const std::string& handler, size_t n = 0) {
        Engine::Canvas::UpdateAllLayouts();
        auto buttons = Engine::UiQuery::ClickableButtons(handler);
        if (buttons.size() <= n) return false;
        auto rect = Engine::UiQuery::ScreenRect(buttons[n]->GetGameObject());
        if (!rect) return false;
        Engine::Vector2 c = rect->Center();
        if (Engine::UiQuery::ClickReceiverAt(c) != &buttons[n]->GetGameObject()) return false;
        Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(c);
        Engine::Input::PushPress(s);
        world->Step();
        Engine::Input::PushRelease(s);
        world->Step();
        return true;
    }

    // What a press of a control shows: the n-th (from 0) clickable button running `handler` is
    // pressed at its centre, held `holdFrames` and released. found is false when there is no such
    // button or something lies on top of it.
    struct PressFeedback {
        bool found = false;
        bool pressable = false;      // a UiButton
        float heldScale = 1.0f;      // its scale while held
        bool touchOnPress = false;   // the touch sound started by the press
        bool touchOnClick = false;   // the touch sound started again by the release and its click
    };
    PressFeedback PressAndRelease(const std::string& handler, size_t n = 0, int holdFrames = 7) {
        PressFeedback f;
        Engine::Canvas::UpdateAllLayouts();
        auto buttons = Engine::UiQuery::ClickableButtons(handler);
        if (buttons.size() <= n) return f;
        Engine::Button* button = buttons[n];
        auto rect = Engine::UiQuery::ScreenRect(button->GetGameObject());
        if (!rect || Engine::UiQuery::ClickReceiverAt(rect->Center()) != &button->GetGameObject()) return f;
        f.found = true;
        f.pressable = dynamic_cast<UiPopup::UiButton*>(button) != nullptr;
        Core::SoundManager* sound = Core::SoundManager::Instance();
        sound->StopSound(Core::SFX::Touch);
        const Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(rect->Center());
        Engine::Input::PushPress(s);
        world->Step();
        f.touchOnPress = sound->IsPlaying(Core::SFX::Touch);
        world->StepFrames(holdFrames - 1);
        f.heldScale = button->GetTransform().LocalScale().x;
        sound->StopSound(Core::SFX::Touch);
        Engine::Input::PushRelease(s);
        world->Step();
        f.touchOnClick = sound->IsPlaying(Core::SFX::Touch);
        return f;
    }

    // The engine's systems (see Runtime.h), headless (540 x 960 unless told) with seed 1.
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::World* world = nullptr;
};

class ScenarioTest : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }
    // Ad consent as the run finds it: Given = accepted at an earlier start (no form on the way),
    // AsStored = whatever the data folder holds (a fresh one asks).
    enum class Consent { Given, AsStored };
    GameWorld& Start(Consent consent = Consent::Given) {
        game = std::make_unique<GameWorld>(dir, screenWidth, screenHeight, language);
        if (consent == Consent::Given) Plugins::Sdk::ConsentService::Store(/*accepted=*/true);
        game->Boot();
        return *game;
    }
    // Ends the run and starts a new one on the same data folder (an app restart).
    GameWorld& Restart(Consent consent = Consent::Given) {
        game.reset();
        return Start(consent);
    }
    TempFolder tmp;
    const std::string& dir = tmp.Path();
    int screenWidth = 540, screenHeight = 960;  // pixels, read by Start
    // The device's language, read by Start; empty = device.json's in the data folder, else the
    // platform's.
    std::string language = "English";
    std::unique_ptr<GameWorld> game;
};
