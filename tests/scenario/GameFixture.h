// The real game on a headless world: the start-up scene, a fresh data folder, a fixed 1/60 s
// step, a simulated finger and the software renderer (drawing only when asked).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiQuery.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"

class GameWorld {
public:
    explicit GameWorld(const std::string& dataDir) {
        Engine::DataFolder::Set(dataDir);
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        Data::GameData::Open(Engine::DataFolder::File("settings.db"));
        Engine::AudioSystem::Init({.output = Engine::AudioOutput::Silent});
        world = std::make_unique<Engine::World>();
        platform = std::make_unique<Engine::HeadlessPlatform>(540, 960);
        physics = std::make_unique<Engine::Physics2DSystem>(*world);
        render = std::make_unique<Engine::RenderSystem>(Engine::MakeSoftwareBackend(540, 960), false);
        world->AddSystem(platform.get());
        world->AddSystem(&events);
        world->AddSystem(physics.get());
        world->AddSystem(&audio);
        world->AddSystem(render.get());
        Scenes::RegisterAll(*world);
    }
    ~GameWorld() {
        world->Shutdown();
        world.reset();
        Engine::AudioSystem::Shutdown();
        Data::GameData::Close();
    }
    void Boot() { world->Scenes().LoadScene(Scenes::kStartup); }
    // Steps until the play scene has resumed (the overlay is hidden) or gives up.
    void Frames(int n) { world->StepFrames(n); }
    [[nodiscard]] std::string ActiveScene() const { return world->Scenes().ActiveScene()->Name(); }
    // Taps the centre of the first clickable button running `handler`; false if there is none
    // or something lies on top.
    bool Click(const std::string& handler) {
        Engine::Canvas::UpdateAllLayouts();
        auto buttons = Engine::UiQuery::ClickableButtons(handler);
        if (buttons.empty()) return false;
        auto rect = Engine::UiQuery::ScreenRect(buttons[0]->GetGameObject());
        if (!rect) return false;
        Engine::Vector2 c = rect->Center();
        if (Engine::UiQuery::ClickReceiverAt(c) != &buttons[0]->GetGameObject()) return false;
        Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(c);
        Engine::Input::PushPress(s);
        world->Step();
        Engine::Input::PushRelease(s);
        world->Step();
        return true;
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::HeadlessPlatform> platform;
    Engine::EventSystem events;
    std::unique_ptr<Engine::Physics2DSystem> physics;
    Engine::AudioFrameSystem audio;
    std::unique_ptr<Engine::RenderSystem> render;
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lumetta-scenario-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    GameWorld& Start() {
        game = std::make_unique<GameWorld>(dir);
        game->Boot();
        return *game;
    }
    // Ends the run and starts a new one on the same data folder (an app restart).
    GameWorld& Restart() {
        game.reset();
        return Start();
    }
    std::string dir;
    std::unique_ptr<GameWorld> game;
};
