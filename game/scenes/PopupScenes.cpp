#include "game/core/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiComplete.h"

namespace Scenes {

UiPopup::UiComplete* BuildCompletePopup(Engine::World& world, Engine::Transform* parent) {
    Engine::Canvas* canvas = Kit::MakeCanvas(world, "UiComplete", 50, parent);
    Engine::Transform* root = &canvas->GetTransform();
    auto* popup = canvas->GetGameObject().AddComponent<UiPopup::UiComplete>();

    Engine::UiImage* dim = Kit::MakeImage(world, "Dim", root, "", {.stretch = true}, /*raycastTarget=*/true);
    dim->color = Engine::Color::Hex(0x3a2040, 0.45f);
    Engine::UiImage* panel = Kit::MakeImage(world, "Panel", root, "ui/complete_panel", {.position = {0.0f, 120.0f}});
    Engine::Transform* p = &panel->GetTransform();
    popup->title = Kit::MakeText(world, "Title", p, "", 56.0f, {.position = {0.0f, 175.0f}, .size = {700.0f, 110.0f}},
                                 Engine::Color::White());
    popup->title->outlineWidth = 4.0f;
    popup->title->outlineColor = Engine::Color::Hex(0xb03a6e);
    popup->clockText = Kit::MakeText(world, "Clock", p, "5", 64.0f, {.position = {0.0f, 60.0f}, .size = {300.0f, 90.0f}});
    popup->countText = Kit::MakeText(world, "Count", p, "0", 96.0f, {.position = {0.0f, -60.0f}, .size = {300.0f, 120.0f}});

    Engine::Button* heart = Kit::MakeButton(world, "HeartButton", root, "ui/btn_round", {.position = {0.0f, -420.0f}, .size = {260.0f, 260.0f}});
    Kit::MakeImage(world, "Icon", &heart->GetTransform(), "ui/heart", {.size = {150.0f, 150.0f}});
    heart->onClick.Add("UiComplete::OnHeartButton", [popup] { popup->OnHeartButton(); });
    popup->heartButton = &heart->GetGameObject();

    Engine::Button* get = Kit::MakeButton(world, "GetButton", root, "ui/btn_wide", {.position = {0.0f, -420.0f}}, "Get 50", 64.0f);
    get->onClick.Add("UiComplete::OnGetButton", [popup] { popup->OnGetButton(); });
    popup->getButton = &get->GetGameObject();
    popup->getText = get->GetGameObject().FindChild("Label")->GetComponent<Engine::UiText>();
    get->GetGameObject().SetActive(false);

    canvas->GetGameObject().SetActive(false);
    return popup;
}

}  // namespace Scenes
