#include <algorithm>

#include "engine/carousel/Carousel.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/characters/Character.h"
#include "game/characters/HomeCharacter.h"
#include "game/core/SceneKit.h"
#include "game/core/ScreenShape.h"
#include "game/core/Strings.h"
#include "game/core/ViewportHandler.h"
#include "game/data/GameData.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiHome.h"
#include "game/services/NotificationManager.h"

namespace Scenes {
namespace {

// The doll's layout in the carousel, reference pixels: panels of kPanel, kPitch apart; the doll's
// soles kDownY below a panel's centre when lowered, `f` (-120) when centred.
constexpr Engine::Vector2 kPanel{420.0f, 860.0f};
constexpr float kPanelSpacing = 60.0f;
constexpr float kDollScale = 0.48f;  // the rig is authored at about 1500 px tall
// Where the carousel's centre and the stand's floor sit above the stage's bottom edge (the screen's). The
// stand's top rests 90 px above its floor and rises 130 px, under the doll's soles.
constexpr float kCarouselY = 700.0f;
constexpr float kStandY = kCarouselY + Controller::HomeCharacter::kDownY - 90.0f;
constexpr float kLogoY = -432.0f;  // the logo's centre below the top edge

// One doll's panel: a transparent tap target with the panel button, and the rig standing on the
// anim rect's bottom edge.
Engine::GameObject* HomeCharacterPanel(Engine::World& world, Engine::Transform* parent) {
    Engine::UiImage* hit = Kit::MakeImage(world, "HomeCharacter", parent, "", {.size = kPanel}, /*raycastTarget=*/true);
    hit->color = Engine::Color::Hex(0xffffff, 0.0f);
    auto* button = hit->GetGameObject().AddComponent<UiPopup::UiButton>();
    button->_scale = {0.95f, 0.95f, 1.0f};
    auto* character = hit->GetGameObject().AddComponent<Controller::HomeCharacter>();
    button->onClick.Add("HomeCharacter::OnClickButton", [character] { character->OnClickButton(); });

    Engine::RectTransform* rt = Kit::MakeRect(world, "Anim", &hit->GetTransform(),
                                              {.pivot = {0.5f, 0.0f}, .position = {0.0f, Controller::HomeCharacter::kDownY},
                                               .size = {300.0f, 740.0f}});
    auto* rig = rt->GetGameObject().AddComponent<Engine::SkeletonGraphic>();
    rig->raycastTarget = false;
    rig->referencePixelsPerRigUnit = kDollScale;
    rig->SetData(Controller::Character::DollRig());
    if (rig->AnimationState()) rig->AnimationState()->SetAnimation("idle", true);
    character->anim = rig;
    return &hit->GetGameObject();
}

}  // namespace

std::vector<std::string> HomeSceneArt() {
    std::vector<std::string> art{"ui/home_bg", "ui/logo", "ui/btn_play", "ui/btn_round", "ui/icon_settings", "ui/icon_gallery",
                                 "ui/heart"};
    for (const auto* rig : {&UiPopup::UiHome::StandRig(), &Controller::Character::DollRig()}) {
        if (!*rig) continue;
        for (const Engine::Attachment& a : (*rig)->Attachments()) {
            if (a.sprite.starts_with("ui/") || a.sprite.starts_with("doll/")) art.push_back(a.sprite);
        }
    }
    // What the dolls in view at first wear: the carousel opens on the doll to play, the last one
    // made over beside her.
    if (const auto& rig = Controller::Character::DollRig()) {
        const int level = Data::GameData::Level();
        for (int id = std::max(0, level - 1); id <= level; ++id) {
            const std::vector<std::string> look = Controller::HomeCharacter::LookArt(id, *rig);
            art.insert(art.end(), look.begin(), look.end());
        }
    }
    return art;
}

void BuildHome(Engine::World& world, Engine::Scene&) {
    Engine::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    cam->backgroundColor = Engine::Color::Hex(0xfde4ef);
    camObj->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camObj->AddComponent<Controller::ViewportHandler>();

    Engine::Canvas* canvas = Kit::MakeCanvas(world, "HomeCanvas", 0);
    // The room, the stand and the dolls are laid out on the 1080 x 1920 reference frame. A taller
    // screen shows the room at the scale that covers it (its sides cut off), and the stand and the
    // dolls at the same scale, so that they fill the arch there as they do on a 9:16 screen; the
    // logo keeps its place on the room's art. Buttons stay at their size, on the safe area's edges.
    Engine::UiImage* room = Kit::MakeImage(world, "Background", &canvas->GetTransform(), "ui/home_bg", {});
    Engine::RectTransform* logo = Kit::MakeImage(world, "Logo", &canvas->GetTransform(), "ui/logo",
                                                 {.anchor = {0.5f, 1.0f}, .position = {0.0f, kLogoY}})  // clear of the heart bar
                                      ->GetGameObject().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* stage = Kit::MakeRect(world, "Stage", &canvas->GetTransform(),
                                                 {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .size = {1080.0f, Core::ScreenShape::kReferenceHeight}});
    auto* shape = canvas->GetGameObject().AddComponent<Core::ScreenShape>();
    shape->onChanged = [room = &room->GetRectTransform(), logo, stage](const Core::ScreenShape::Info& screen) {
        const float k = screen.Cover();
        room->SetSizeDelta({1080.0f * k, Core::ScreenShape::kReferenceHeight * k});
        logo->SetAnchoredPosition({0.0f, kLogoY * k});
        stage->GetTransform().SetLocalScale({k, k, 1.0f});
    };
    Engine::Transform* root = &stage->GetTransform();

    // The stand, behind the dolls; it starts lowered, so the first centring raises it.
    Engine::RectTransform* standRect = Kit::MakeRect(world, "Stand", root, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                                                                           .position = {0.0f, kStandY}, .size = {480.0f, 360.0f}});
    auto* stand = standRect->GetGameObject().AddComponent<Engine::SkeletonGraphic>();
    stand->raycastTarget = false;
    stand->SetData(UiPopup::UiHome::StandRig());
    if (stand->AnimationState()) {
        stand->AnimationState()->SetDefaultMix(0.12f);
        stand->AnimationState()->SetAnimation("down", false);
    }

    Engine::RectTransform* view = Kit::MakeRect(world, "Carousel", root, {.anchor = {0.5f, 0.0f}, .position = {0.0f, kCarouselY},
                                                                          .size = {1080.0f, kPanel.y}});
    auto* carousel = view->GetGameObject().AddComponent<Engine::Carousel>();
    carousel->panelWidth = kPanel.x;
    carousel->panelSpacing = kPanelSpacing;

    auto* home = canvas->GetGameObject().AddComponent<UiPopup::UiHome>();
    home->characterTemplate = HomeCharacterPanel;
    home->scrollSnap = carousel;
    home->stand = stand;
    carousel->onPanelCentered.Add([home](int) { home->OnCentered(); });
    carousel->onPanelCentring.Add([home](int) { home->Centering(); });

    root = &Kit::MakeSafeArea(world, &canvas->GetTransform())->GetTransform();
    auto* play = Kit::MakeButtonOf<UiPopup::UiButton>(world, "PlayButton", root, "ui/btn_play",
                                                      {.anchor = {0.5f, 0.0f}, .position = {0.0f, 140.0f}}, Core::Tr("home.play"), 96.0f);
    play->onClick.Add("UiHome::OnPlayButton", [home] { home->OnPlayButton(); });
    auto roundButton = [&](const char* name, const char* icon, Kit::RectDef def, const char* handler, void (UiPopup::UiHome::*click)()) {
        auto* b = Kit::MakeButtonOf<UiPopup::UiButton>(world, name, root, "ui/btn_round", def);
        const float k = def.size.x > 0.0f ? def.size.x / 180.0f : 1.0f;
        Kit::MakeImage(world, "Icon", &b->GetTransform(), icon, {.position = {0.0f, 8.0f * k}, .size = {110.0f * k, 110.0f * k}});
        b->onClick.Add(handler, [home, click] { (home->*click)(); });
    };
    roundButton("SettingButton", "ui/icon_settings", {.anchor = {0.0f, 1.0f}, .position = {105.0f, -250.0f}, .size = {150.0f, 150.0f}},
                "UiHome::OnSettingButton", &UiPopup::UiHome::OnSettingButton);
    roundButton("GalleryButton", "ui/icon_gallery", {.anchor = {0.0f, 0.0f}, .position = {130.0f, 150.0f}},
                "UiHome::OnGalleryButton", &UiPopup::UiHome::OnGalleryButton);
    roundButton("ShopButton", "ui/heart", {.anchor = {1.0f, 0.0f}, .position = {-130.0f, 150.0f}},
                "UiHome::OnShopButton", &UiPopup::UiHome::OnShopButton);

    // The reminders are scheduled again at every visit, counted from that day.
    world.CreateObject("NotificationManager")->AddComponent<Controller::NotificationManager>()->notificationData =
        &Data::NotificationData::Shared();

    Engine::TextureCache::Preload(PlaySceneArt());
}

}  // namespace Scenes
