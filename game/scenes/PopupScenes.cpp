// The popup manager of the start-up scene (heart bar, popup container, flying hearts) and the
// popup templates its registry holds.
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/ScrollArea.h"
#include "game/core/Format.h"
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

// The shared frame of the small popups: a dim layer that takes every touch, a white card of `size`
// (reference pixels) centred a little above the middle, a title over its top edge and a close
// control at its top right corner running `closeHandler`. Returns the card.
template <class T>
Engine::Transform* Card(Engine::World& world, T* popup, Engine::Vector2 size, const std::string& title,
                        const char* closeHandler, std::function<void()> onClose) {
    Engine::Transform* root = &popup->GetTransform();
    Engine::UiImage* dim = Kit::MakeImage(world, "Dim", root, "", {.stretch = true}, /*raycastTarget=*/true);
    dim->color = Engine::Color::Hex(0x3a2040, 0.55f);
    Engine::UiImage* card = Kit::MakeImage(world, "Card", root, "", {.position = {0.0f, 40.0f}, .size = size});
    card->sprite = Kit::SlicedArt("ui/panel", 60.0f, 60.0f);
    card->type = Engine::UiImage::Type::Sliced;
    card->raycastTarget = true;
    Engine::Transform* c = &card->GetTransform();
    Engine::UiImage* ribbon = Kit::MakeImage(world, "TitlePlate", c, "ui/title_plate", {.anchor = {0.5f, 1.0f}});
    Engine::UiText* heading = Kit::MakeText(world, "Title", &ribbon->GetTransform(), title, 64.0f,
                                            {.position = {0.0f, 8.0f}, .size = {520.0f, 100.0f}}, Engine::Color::White());
    heading->outlineWidth = 4.0f;
    heading->outlineColor = Engine::Color::Hex(0xb03a6e);
    auto* close = Kit::MakeButtonOf<UiPopup::UiButton>(world, "CloseButton", c, "ui/icon_close",
                                                       {.anchor = {1.0f, 1.0f}, .position = {-20.0f, -20.0f}});
    close->onClick.Add(closeHandler, std::move(onClose));
    return c;
}

// A wide button with a white outlined label; the label is returned.
Engine::UiText* LabelledButton(Engine::World& world, Engine::Transform* parent, const char* name, const char* art,
                               Engine::Vector2 position, const std::string& label, unsigned outline,
                               const char* handler, std::function<void()> onClick, Engine::Vector2 size = {}) {
    auto* button = Kit::MakeButtonOf<UiPopup::UiButton>(world, name, parent, art, {.position = position, .size = size},
                                                        label, 60.0f);
    button->onClick.Add(handler, std::move(onClick));
    auto* text = button->GetGameObject().FindChild("Label")->GetComponent<Engine::UiText>();
    text->outlineWidth = 4.0f;
    text->outlineColor = Engine::Color::Hex(outline);
    Engine::RectTransform::Of(text->GetGameObject())->SetAnchoredPosition({0.0f, 8.0f});  // above the lip
    return text;
}

constexpr unsigned kGreenLine = 0x2f8a6a;
constexpr unsigned kLilacLine = 0x6d4fb8;
constexpr Engine::Vector2 kPairButton{390.0f, 142.0f};  // two side by side, the wide art's proportions

Engine::GameObject* ConfirmationPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiConfirmation>(world, "UiConfirmation", parent);
    Engine::Transform* c = Card(world, popup, {900.0f, 1060.0f}, "Unlock", "UiConfirmation::OnCloseButton",
                                [popup] { popup->OnCloseButton(); });
    Kit::MakeImage(world, "Glow", c, "ui/circle_soft", {.position = {0.0f, 170.0f}, .size = {520.0f, 520.0f}});
    popup->item = Kit::MakeImage(world, "Item", c, "", {.position = {0.0f, 170.0f}, .size = {280.0f, 280.0f}});
    popup->item->preserveAspect = true;
    popup->questionText = Kit::MakeText(world, "Question", c, "", 60.0f, {.position = {0.0f, -170.0f}, .size = {760.0f, 170.0f}});
    popup->questionText->sprites = {Kit::Art("ui/heart")};
    popup->leftButtonText = LabelledButton(world, c, "DismissButton", "ui/btn_wide", {-210.0f, -390.0f}, "dismiss",
                                           kLilacLine, "UiConfirmation::OnDismissButton", [popup] { popup->OnDismissButton(); },
                                           kPairButton);
    popup->rightButtonText = LabelledButton(world, c, "ClaimButton", "ui/btn_green", {210.0f, -390.0f}, "claim it",
                                            kGreenLine, "UiConfirmation::OnClaimButton", [popup] { popup->OnClaimButton(); },
                                            kPairButton);
    return &popup->GetGameObject();
}

Engine::GameObject* GetHeartPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiGetHeart>(world, "UiGetHeart", parent);
    popup->heart = 200;
    Engine::Transform* c = Card(world, popup, {900.0f, 1060.0f}, "Need hearts", "UiGetHeart::OnDismissButton",
                                [popup] { popup->OnDismissButton(); });
    Kit::MakeText(world, "Message", c, "Not enough hearts. Watch a video for more!", 56.0f,
                  {.position = {0.0f, 270.0f}, .size = {720.0f, 160.0f}});
    Kit::MakeImage(world, "Hearts", c, "ui/shop_hearts", {.position = {0.0f, 20.0f}});
    Engine::UiText* amount = Kit::MakeText(world, "Amount", c, Core::Format("+{0} <sprite index=0>", popup->heart), 72.0f,
                                           {.position = {0.0f, -180.0f}, .size = {500.0f, 100.0f}}, Engine::Color::Hex(0xe3336f));
    amount->sprites = {Kit::Art("ui/heart")};
    Engine::UiText* claim = LabelledButton(world, c, "ClaimButton", "ui/btn_green", {0.0f, -370.0f}, "claim", kGreenLine,
                                           "UiGetHeart::OnClaimButton", [popup] { popup->OnClaimButton(); });
    Engine::RectTransform::Of(claim->GetGameObject())->SetAnchoredPosition({45.0f, 8.0f});
    popup->iconAd = &Kit::MakeImage(world, "IconAd", claim->GetTransform().Parent(), "ui/icon_video",
                                    {.position = {-120.0f, 8.0f}, .size = {96.0f, 96.0f}})->GetGameObject();
    return &popup->GetGameObject();
}

// One settings row: icon, name and a switch whose two faces are the on / off pair.
void SettingRow(Engine::World& world, Engine::Transform* card, float y, const char* icon, const char* name,
                const char* handler, std::function<void()> onClick, Engine::GameObject*& on, Engine::GameObject*& off) {
    Kit::MakeImage(world, std::string(name) + "Icon", card, icon, {.position = {-300.0f, y}});
    Kit::MakeText(world, std::string(name) + "Name", card, name, 60.0f,
                  {.pivot = {0.0f, 0.5f}, .position = {-220.0f, y}, .size = {360.0f, 100.0f}})
        ->horizontalAlignment = Engine::UiText::HorizontalAlign::Left;
    // A plain button, not a pressable one: the switch plays its own touch sound in its handler,
    // so that switching the sound off is silent.
    auto* button = Kit::MakeButtonOf<Engine::Button>(world, std::string(name) + "Button", card, "",
                                                     {.position = {250.0f, y}, .size = {200.0f, 110.0f}});
    button->GetGameObject().GetComponent<Engine::UiImage>()->color = Engine::Color::White().WithAlpha(0.0f);
    button->onClick.Add(handler, std::move(onClick));
    on = &Kit::MakeImage(world, "On", &button->GetTransform(), "ui/toggle_on", {})->GetGameObject();
    off = &Kit::MakeImage(world, "Off", &button->GetTransform(), "ui/toggle_off", {})->GetGameObject();
}

Engine::GameObject* SettingPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiSetting>(world, "UiSetting", parent);
    Engine::Transform* c = Card(world, popup, {860.0f, 1000.0f}, "Settings", "UiSetting::OnCloseButton",
                                [popup] { popup->OnCloseButton(); });
    SettingRow(world, c, 250.0f, "ui/icon_music", "Music", "UiSetting::OnMusicButton", [popup] { popup->OnMusicButton(); },
               popup->musicOn, popup->musicOff);
    SettingRow(world, c, 90.0f, "ui/icon_sound", "Sound", "UiSetting::OnSoundButton", [popup] { popup->OnSoundButton(); },
               popup->soundOn, popup->soundOff);
    SettingRow(world, c, -70.0f, "ui/icon_vibrate", "Vibration", "UiSetting::OnVibrateButton",
               [popup] { popup->OnVibrateButton(); }, popup->vibrateOn, popup->vibrateOff);
    auto* home = Kit::MakeButtonOf<UiPopup::UiButton>(world, "HomeButton", c, "ui/btn_round", {.position = {0.0f, -300.0f}});
    Kit::MakeImage(world, "Icon", &home->GetTransform(), "ui/icon_home", {.position = {0.0f, 8.0f}});
    home->onClick.Add("UiSetting::OnHomeButton", [popup] { popup->OnHomeButton(); });
    popup->homeButton = &home->GetGameObject();
    return &popup->GetGameObject();
}

Engine::GameObject* ShopPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiShop>(world, "UiShop", parent);
    Engine::Transform* c = Card(world, popup, {900.0f, 1000.0f}, "Shop", "UiShop::OnBackButton",
                                [popup] { popup->OnBackButton(); });
    // The offers scroll inside the card; there is one, the free hearts.
    Engine::RectTransform* viewport = Kit::MakeRect(world, "Offers", c, {.position = {0.0f, -30.0f}, .size = {800.0f, 840.0f}});
    auto* scroll = viewport->GetGameObject().AddComponent<Engine::ScrollArea>();
    Engine::RectTransform* content = Kit::MakeRect(world, "Content", &viewport->GetTransform(),
                                                   {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {800.0f, 840.0f}});
    scroll->content = content;
    scroll->horizontal = false;
    popup->scrollRect = scroll;
    Engine::UiImage* offer = Kit::MakeImage(world, "FreeHearts", &content->GetTransform(), "ui/shop_offer",
                                            {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -40.0f}});
    Engine::Transform* o = &offer->GetTransform();
    Kit::MakeImage(world, "Hearts", o, "ui/shop_hearts", {.position = {0.0f, 90.0f}});
    Engine::UiText* amount = Kit::MakeText(world, "Amount", o, Core::Format("{0} <sprite index=0>", UiPopup::UiShop::kVideoHearts),
                                           80.0f, {.position = {0.0f, -120.0f}, .size = {500.0f, 110.0f}}, Engine::Color::Hex(0xe3336f));
    amount->sprites = {Kit::Art("ui/heart")};
    popup->watchHeartText = LabelledButton(world, o, "WatchHeartButton", "ui/btn_green", {0.0f, -270.0f}, "free", kGreenLine,
                                           "UiShop::OnWatchHeartButton", [popup] { popup->OnWatchHeartButton(); });
    popup->watchHeartText->sprites = {Kit::Art("ui/icon_video")};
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
        UiLoader::Template::Of<UiPopup::UiSetting>("UiSetting", SettingPopup),
        UiLoader::Template::Of<UiPopup::UiGallery>("UiGallery", GalleryPopup),
        UiLoader::Template::Of<UiPopup::UiComplete>("UiComplete", CompletePopup),
        UiLoader::Template::Of<UiPopup::UiConfirmation>("UiConfirmation", ConfirmationPopup),
        UiLoader::Template::Of<UiPopup::UiShop>("UiShop", ShopPopup),
        UiLoader::Template::Of<UiPopup::UiGetHeart>("UiGetHeart", GetHeartPopup),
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
