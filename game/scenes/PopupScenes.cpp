// The popup manager of the start-up scene (heart bar, popup container, flying hearts) and the
// popup templates its registry holds.
#include "game/core/PunchScale.h"
#include "game/makeover/CollectingSystem.h"
#include "game/core/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiLoader.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"

namespace Scenes {
namespace {

// A popup root filling the manager's canvas, inactive until opened.
template <class T>
T* PopupRoot(Engine::World& world, const char* name, Engine::Transform* parent) {
    Engine::RectTransform* rt = Kit::MakeRect(world, name, parent, {.stretch = true});
    rt->GetGameObject().SetActive(false);
    return rt->GetGameObject().AddComponent<T>();
}

template <class T>
Engine::GameObject* EmptyPopup(Engine::World& world, Engine::Transform* parent, const char* name) {
    return &PopupRoot<T>(world, name, parent)->GetGameObject();
}

Engine::GameObject* CompletePopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiComplete>(world, "UiComplete", parent);
    Engine::Transform* root = &popup->GetTransform();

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

    auto* heart = Kit::MakeButtonOf<UiPopup::UiButton>(world, "HeartButton", root, "ui/btn_round", {.position = {0.0f, -420.0f}, .size = {260.0f, 260.0f}});
    Kit::MakeImage(world, "Icon", &heart->GetTransform(), "ui/heart", {.size = {150.0f, 150.0f}});
    heart->onClick.Add("UiComplete::OnHeartButton", [popup] { popup->OnHeartButton(); });
    popup->heartButton = &heart->GetGameObject();

    auto* get = Kit::MakeButtonOf<UiPopup::UiButton>(world, "GetButton", root, "ui/btn_wide", {.position = {0.0f, -420.0f}}, "Get 50", 64.0f);
    get->onClick.Add("UiComplete::OnGetButton", [popup] { popup->OnGetButton(); });
    popup->getButton = &get->GetGameObject();
    popup->getText = get->GetGameObject().FindChild("Label")->GetComponent<Engine::UiText>();
    get->GetGameObject().SetActive(false);
    return &popup->GetGameObject();
}

Engine::GameObject* HeartIcon(Engine::World& world, Engine::Transform* parent) {
    return &Kit::MakeImage(world, "HeartIcon", parent, "ui/heart", {.size = {90.0f, 90.0f}})->GetGameObject();
}

}  // namespace

void BuildPopupManager(Engine::World& world) {
    using UiPopup::UiLoader;
    auto* loader = world.CreateObject("UiLoader")->AddComponent<UiLoader>();
    loader->popups = {
        UiLoader::Template::Of<UiPopup::UiSetting>("UiSetting", [](Engine::World& w, Engine::Transform* parent) {
            return EmptyPopup<UiPopup::UiSetting>(w, parent, "UiSetting");
        }),
        UiLoader::Template::Of<UiPopup::UiGallery>("UiGallery", [](Engine::World& w, Engine::Transform* parent) {
            return EmptyPopup<UiPopup::UiGallery>(w, parent, "UiGallery");
        }),
        UiLoader::Template::Of<UiPopup::UiComplete>("UiComplete", CompletePopup),
        UiLoader::Template::Of<UiPopup::UiConfirmation>("UiConfirmation", [](Engine::World& w, Engine::Transform* parent) {
            return EmptyPopup<UiPopup::UiConfirmation>(w, parent, "UiConfirmation");
        }),
        UiLoader::Template::Of<UiPopup::UiShop>("UiShop", [](Engine::World& w, Engine::Transform* parent) {
            return EmptyPopup<UiPopup::UiShop>(w, parent, "UiShop");
        }),
        UiLoader::Template::Of<UiPopup::UiGetHeart>("UiGetHeart", [](Engine::World& w, Engine::Transform* parent) {
            return EmptyPopup<UiPopup::UiGetHeart>(w, parent, "UiGetHeart");
        }),
    };

    // Above the home and play screens, below the loading overlay. Drawn in sibling order: the heart
    // bar (top right, under the play screen's step bar), the popups, the flying hearts, then the
    // settings popup once it is made.
    Engine::Canvas* canvas = Kit::MakeCanvas(world, "UiManager", 40);
    Engine::Transform* root = &canvas->GetTransform();
    auto* manager = canvas->GetGameObject().AddComponent<UiPopup::UiManager>();

    Engine::UiImage* bar = Kit::MakeImage(world, "HeartBar", root, "ui/heart_bar",
                                          {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-30.0f, -215.0f}});
    Engine::Transform* b = &bar->GetTransform();
    Kit::MakeImage(world, "Icon", b, "ui/heart", {.anchor = {0.0f, 0.5f}, .position = {54.0f, 0.0f}, .size = {76.0f, 76.0f}});
    manager->heartBarText = Kit::MakeText(world, "Count", b, "0", 52.0f,
                                          {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .position = {106.0f, 0.0f},
                                           .size = {224.0f, 70.0f}});
    manager->heartBar = bar->GetGameObject().AddComponent<Core::PunchScale>();

    manager->popup = &Kit::MakeRect(world, "Popup", root, {.stretch = true})->GetTransform();

    Engine::RectTransform* icons = Kit::MakeRect(world, "CollectIcons", root, {.stretch = true});
    auto* collecting = icons->GetGameObject().AddComponent<Controller::CollectingSystem>();
    collecting->itemTemplate = HeartIcon;
    collecting->parent = &icons->GetTransform();
    collecting->moveDuration = 0.6f;
    collecting->betweenTime = 0.08f;
    manager->collectingSystem = collecting;
}

bool CheckStartup(std::string& error) {
    UiPopup::UiLoader* loader = UiPopup::UiLoader::Instance();
    return loader && loader->Check(UiPopup::UiLoader::GamePopups(), error);
}

}  // namespace Scenes
