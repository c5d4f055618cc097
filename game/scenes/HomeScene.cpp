#include "game/core/ViewportHandler.h"
#include "game/core/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiHome.h"
#include "game/services/NotificationManager.h"

namespace Scenes {

void BuildHome(Engine::World& world, Engine::Scene&) {
    Engine::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    cam->backgroundColor = Engine::Color::Hex(0xfde4ef);
    camObj->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camObj->AddComponent<Controller::ViewportHandler>();

    Engine::Canvas* canvas = Kit::MakeCanvas(world, "HomeCanvas", 0);
    Engine::Transform* root = &canvas->GetTransform();
    Kit::MakeImage(world, "Background", root, "ui/home_bg", {.stretch = true});
    Kit::MakeImage(world, "Logo", root, "ui/logo", {.anchor = {0.5f, 0.775f}});  // clear of the heart bar
    auto* home = canvas->GetGameObject().AddComponent<UiPopup::UiHome>();
    home->dollLabel = Kit::MakeText(world, "DollLabel", root, "", 60.0f, {.anchor = {0.5f, 0.32f}, .size = {800.0f, 90.0f}});
    auto* play = Kit::MakeButtonOf<UiPopup::UiButton>(world, "PlayButton", root, "ui/btn_play", {.anchor = {0.5f, 0.2f}}, "PLAY", 96.0f);
    play->onClick.Add("UiHome::OnPlayButton", [home] { home->OnPlayButton(); });

    // The reminders are scheduled again at every visit, counted from that day.
    world.CreateObject("NotificationManager")->AddComponent<Controller::NotificationManager>()->notificationData =
        &Data::NotificationData::Shared();
}

}  // namespace Scenes
