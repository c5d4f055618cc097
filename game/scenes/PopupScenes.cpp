// The popup manager of the start-up scene (heart bar, popup container, flying hearts) and the
// popup templates its registry holds.
#include <functional>
#include <string>
#include <utility>

#include "engine/fx/ParticleEffect.h"
#include "engine/ui/ScrollArea.h"
#include "game/core/Format.h"
#include "game/core/PunchScale.h"
#include "game/core/SceneKit.h"
#include "game/core/Strings.h"
#include "game/makeover/CollectingSystem.h"
#include "game/makeover/ScreenFlash.h"
#include "game/scenes/Scenes.h"
#include "game/screens/PopupKinds.h"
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
T* PopupRoot(Engine::World& world, Engine::Transform* parent) {
    const std::string name(UiPopup::PopupKind<T>::kName);
    Engine::RectTransform* rt = Kit::MakeRect(world, name, parent, {.stretch = true});
    rt->GetGameObject().SetActive(false);
    return rt->GetGameObject().AddComponent<T>();
}

// A white outline of a camera viewfinder: four bars around `rt`, `thickness` reference pixels wide.
void FrameOutline(Engine::World& world, Engine::Transform* rt, float thickness) {
    // One side of the outline. The zero component of `size` marks the axis the bar stretches
    // along, and the other one holds the thickness. Anchor and pivot name the same edge, so a bar
    // grows inward from its side and stays within the rect.
    struct Bar {
        const char* name;
        Engine::Vector2 anchor, pivot, size;
    };
    const Bar bars[] = {
        {"Top", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, thickness}},
        {"Bottom", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, thickness}},
        {"Left", {0.0f, 0.5f}, {0.0f, 0.5f}, {thickness, 0.0f}},
        {"Right", {1.0f, 0.5f}, {1.0f, 0.5f}, {thickness, 0.0f}},
    };
    // The side bars and the top and bottom bars run the full length of their sides and so overlap
    // in the corners. That does not show, because they are the same opaque white.
    for (const auto& bar : bars) {
        Engine::RectTransform* r = Kit::MakeRect(world, bar.name, rt, {.stretch = true});
        // A bar spans its side: stretched along it, `thickness` across it.
        const bool vertical = bar.size.x > 0.0f;
        // With a thickness of 14, "Top" has size {0, 14}: not vertical, so its anchors run from
        // (0, 1) to (1, 1), the whole top edge. "Left" has size {14, 0}: vertical, so they run
        // from (0, 0) to (0, 1). A thickness of zero would make the left and right bars fail the
        // test above and be laid out as horizontal ones.
        r->SetAnchors({vertical ? bar.anchor.x : 0.0f, vertical ? 0.0f : bar.anchor.y},
                      {vertical ? bar.anchor.x : 1.0f, vertical ? 1.0f : bar.anchor.y});
        r->SetPivot(bar.pivot);
        // The size counts on top of the span between the anchors, so the zero component means
        // exactly as long as the side, and the other is the full thickness because the anchors
        // coincide on that axis.
        r->SetSizeDelta(bar.size);
        r->SetAnchoredPosition({});
        r->GetGameObject().AddComponent<Engine::UiImage>()->color = Engine::Color::White();
    }
}

// Hands back the pointer it was given, so it can wrap a MakeText call in place while the result is
// still stored in a popup field. The text must not be null.
Engine::UiText* Outlined(Engine::UiText* text) {
    text->outlineWidth = 4.0f;
    text->outlineColor = Engine::Color::Hex(0xb03a6e);
    return text;
}

// The finale over the finished doll: every control sits in a band at the top or the bottom of the
// screen's safe area, so she stays in full view between them. The camera frame waits above the
// top edge; it leaves, and the photo panel moves, in the 1080 x 1920 reference frame standing on
// the bottom edge, so that the frame's -1500 and the panel's 200 and -1600 put them where they are
// on a 9:16 screen, below the screen or near its middle, however tall it is.
Engine::GameObject* CompletePopup(Engine::World& world, Engine::Transform* parent) {
    using UiPopup::UiButton;
    auto* popup = PopupRoot<UiPopup::UiComplete>(world, parent);
    popup->galleryData = Photos();  // the new photo joins the gallery once Level has risen
    Engine::Transform* root = &Kit::MakeSafeArea(world, &popup->GetTransform())->GetTransform();
    const Engine::Vector2 bottom{0.5f, 0.0f}, top{0.5f, 1.0f};
    Engine::SpritePtr heartSprite = Kit::Art("ui/heart");

    // Stage 0: poses and the photo. The title stays left of the HUD's settings button.
    Engine::RectTransform* posing = Kit::MakeRect(world, "Posing", root, {.stretch = true});
    Outlined(Kit::MakeText(world, "Title", &posing->GetTransform(), Core::Tr("complete.title"), 72.0f,
                           {.anchor = top, .pivot = top, .position = {0.0f, -90.0f}, .size = {700.0f, 110.0f}},
                           Engine::Color::White()));
    // Two pose buttons on each side of her legs, where she is narrowest. She is shown by a camera
    // of a fixed height, so they sit at the same share of the screen's height on every shape.
    constexpr int kPoses = 4;
    for (int i = 0; i < kPoses; ++i) {
        const float x = i % 2 == 0 ? -410.0f : 410.0f;
        const float y = i < 2 ? 640.0f : 430.0f;  // above the bottom edge of a 1920 px tall screen
        auto* pose = Kit::MakeButtonOf<UiButton>(world, "PoseButton" + std::to_string(i + 1), &posing->GetTransform(), "ui/btn_round",
                                                 {.anchor = {0.5f, y / 1920.0f}, .position = {x, 0.0f}, .size = {170.0f, 170.0f}});
        Kit::MakeImage(world, "Icon", &pose->GetTransform(), "ui/star", {.position = {0.0f, 14.0f}, .size = {76.0f, 76.0f}});
        Kit::MakeText(world, "Number", &pose->GetTransform(), std::to_string(i + 1), 44.0f,
                      {.position = {0.0f, -46.0f}, .size = {120.0f, 56.0f}}, Engine::Color::White());
        pose->onClick.Add("UiComplete::OnPoseButton", [popup, i] { popup->OnPoseButton(i); });
    }
    auto* capture = Kit::MakeButtonOf<UiButton>(world, "CaptureButton", &posing->GetTransform(), "ui/btn_wide",
                                                {.anchor = bottom, .position = {0.0f, 135.0f}});
    Kit::MakeImage(world, "Icon", &capture->GetTransform(), "ui/icon_camera",
                   {.anchor = {0.0f, 0.5f}, .position = {105.0f, 6.0f}, .size = {108.0f, 90.0f}});
    Outlined(Kit::MakeText(world, "Label", &capture->GetTransform(), Core::Tr("complete.photo"), 64.0f,
                           {.position = {50.0f, 6.0f}, .size = {260.0f, 100.0f}}, Engine::Color::White()));
    capture->onClick.Add("UiComplete::OnCaptureButton", [popup] { popup->OnCaptureButton(); });

    // The tapped-hearts counter under the top bar; hearts leave from its heart. Gold, with its own
    // caption, so it never reads as a second copy of the wallet at the top right.
    Engine::UiImage* bar = Kit::MakeImage(world, "HeartCountBar", root, "ui/heart_bar",
                                          {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {30.0f, -215.0f}});
    bar->color = Engine::Color::Hex(0xffd45c);
    Outlined(Kit::MakeText(world, "Caption", &bar->GetTransform(), Core::Tr("complete.taps_caption"), 40.0f,
                           {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -4.0f}, .size = {340.0f, 56.0f}},
                           Engine::Color::White()));
    Engine::UiImage* pile = Kit::MakeImage(world, "Pile", &bar->GetTransform(), "ui/heart",
                                           {.anchor = {0.0f, 0.5f}, .position = {54.0f, 0.0f}, .size = {76.0f, 76.0f}});
    popup->heartText = Kit::MakeText(world, "Count", &bar->GetTransform(), "0", 52.0f,
                                     {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .position = {106.0f, 0.0f}, .size = {224.0f, 70.0f}});
    popup->heartCountBar = &bar->GetGameObject();
    popup->t0 = &pile->GetTransform();

    // Stage 1: the heart button, the clock and the first-time hint.
    Engine::RectTransform* tapping = Kit::MakeRect(world, "Tapping", root, {.stretch = true});
    Engine::Transform* tp = &tapping->GetTransform();
    auto* heartButton = Kit::MakeButtonOf<UiButton>(world, "HeartButton", tp, "ui/btn_round",
                                                    {.anchor = bottom, .position = {0.0f, 135.0f}, .size = {240.0f, 240.0f}});
    Kit::MakeImage(world, "Icon", &heartButton->GetTransform(), "ui/heart", {.size = {140.0f, 140.0f}});
    heartButton->onClick.Add("UiComplete::OnHeartButton", [popup] { popup->OnHeartButton(); });
    Engine::UiImage* clock = Kit::MakeImage(world, "ClockTimer", tp, "ui/btn_round",
                                            {.anchor = bottom, .position = {-330.0f, 135.0f}, .size = {170.0f, 170.0f}});
    popup->clockTimer = &clock->GetGameObject();
    popup->timerText = Outlined(Kit::MakeText(world, "Timer", &clock->GetTransform(), "5", 84.0f,
                                              {.size = {150.0f, 110.0f}}, Engine::Color::White()));
    Engine::UiImage* hint = Kit::MakeImage(world, "CompleteTut", tp, "", {.anchor = bottom, .position = {335.0f, 135.0f}, .size = {380.0f, 110.0f}});
    hint->sprite = Kit::SlicedArt("ui/panel_pink", 60.0f, 60.0f);
    hint->type = Engine::UiImage::Type::Sliced;
    Outlined(Kit::MakeText(world, "Label", &hint->GetTransform(), Core::Tr("complete.tap_hint"), 42.0f, {.stretch = true}, Engine::Color::White()));
    popup->completeTut = &hint->GetGameObject();

    // Stage 2: the reward, plain or five times after a video.
    Engine::RectTransform* result = Kit::MakeRect(world, "Result", root, {.stretch = true});
    Engine::Transform* rp = &result->GetTransform();
    auto* video = Kit::MakeButtonOf<UiButton>(world, "RewardButton", rp, "ui/btn_wide", {.anchor = bottom, .position = {240.0f, 140.0f}});
    popup->iconAd = &Kit::MakeImage(world, "IconAd", &video->GetTransform(), "ui/icon_video",
                                    {.anchor = {0.0f, 0.5f}, .position = {95.0f, 6.0f}, .size = {90.0f, 90.0f}})->GetGameObject();
    popup->heartRewardText = Outlined(Kit::MakeText(world, "Label", &video->GetTransform(), "250", 64.0f,
                                                    {.position = {40.0f, 4.0f}, .size = {280.0f, 100.0f}}, Engine::Color::White()));
    Engine::UiImage* rewardHeart = Kit::MakeImage(world, "Heart", &video->GetTransform(), "ui/heart",
                                                  {.anchor = {1.0f, 0.5f}, .position = {-70.0f, 4.0f}, .size = {64.0f, 64.0f}});
    // What the video gives, as a mark of its own on the button's corner: five times the reward.
    Engine::UiImage* times = Kit::MakeImage(world, "TimesFive", &video->GetTransform(), "ui/badge_bonus",
                                            {.anchor = {1.0f, 1.0f}, .position = {-36.0f, 0.0f}});
    times->GetTransform().SetLocalRotation(-8.0f);
    Outlined(Kit::MakeText(world, "Label", &times->GetTransform(), Core::Tr("complete.times_five"), 66.0f,
                           {.position = {0.0f, 5.0f}, .size = {140.0f, 80.0f}}, Engine::Color::White()));
    video->onClick.Add("UiComplete::OnRewardButton", [popup] { popup->OnRewardButton(); });
    popup->buttonReward = video;
    auto* get = Kit::MakeButtonOf<UiButton>(world, "GetButton", rp, "ui/btn_wide", {.anchor = bottom, .position = {-240.0f, 140.0f}});
    popup->heartGetText = Outlined(Kit::MakeText(world, "Label", &get->GetTransform(), "", 64.0f,
                                                 {.position = {0.0f, 4.0f}, .size = {400.0f, 100.0f}}, Engine::Color::White()));
    popup->heartGetText->sprites = {heartSprite};
    get->onClick.Add("UiComplete::OnGetButton", [popup] { popup->OnGetButton(); });
    popup->buttonGet = &get->GetGameObject();
    // The hearts fly into the video button's heart, shown while they fly (the get button is still
    // scaled to nothing then); both reward texts count up as they land.
    popup->t1 = &rewardHeart->GetTransform();
    popup->phases = {&posing->GetGameObject(), &tapping->GetGameObject(), &result->GetGameObject()};

    // The camera frame, waiting above the top edge (its bottom 210 px above it); it drops onto her,
    // shows the photo inside and leaves below the screen.
    root = &popup->GetTransform();
    Engine::RectTransform* above = Kit::MakeRect(world, "AboveTop", root, {.stretch = true});
    above->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    above->SetSizeDelta({0.0f, 0.0f});
    Engine::RectTransform* reference = Kit::MakeRect(world, "Reference", root,
                                                     {.anchor = bottom, .pivot = bottom, .size = {1080.0f, 1920.0f}});
    Engine::RectTransform* frame = Kit::MakeRect(world, "CameraFrame", &above->GetTransform(),
                                                 {.position = {0.0f, 740.0f}, .size = {720.0f, 1060.0f}});
    popup->photoInCamera = Kit::MakeImage(world, "PhotoInCamera", &frame->GetTransform(), "", {.stretch = true});
    popup->photoInCamera->color = Engine::Color::White();
    FrameOutline(world, &frame->GetTransform(), 14.0f);
    popup->cameraFrame = frame;
    popup->cameraFrameAway = reference;

    // The photo panel, waiting below the screen.
    Engine::UiImage* info = Kit::MakeImage(world, "PhotoInfo", &reference->GetTransform(), "",
                                           {.position = {0.0f, -1600.0f}, .size = {760.0f, 1230.0f}});
    info->sprite = Kit::SlicedArt("ui/panel", 60.0f, 60.0f);
    info->type = Engine::UiImage::Type::Sliced;
    popup->photo = Kit::MakeImage(world, "Photo", &info->GetTransform(), "", {.position = {0.0f, -30.0f}, .size = {640.0f, 1080.0f}});
    Outlined(Kit::MakeText(world, "Caption", &info->GetTransform(), Core::Tr("complete.caption"), 64.0f,
                           {.anchor = top, .pivot = top, .position = {0.0f, -8.0f}, .size = {600.0f, 90.0f}}, Engine::Color::White()));
    popup->photoInfoGo = &info->GetGameObject();
    popup->photoInfo = &info->GetRectTransform();
    info->GetGameObject().SetActive(false);

    // The flashes, above everything of the popup.
    Engine::RectTransform* flashRect = Kit::MakeRect(world, "Flash", root, {.stretch = true});
    auto* screenFlash = flashRect->GetGameObject().AddComponent<Controller::ScreenFlash>();
    auto* burst = flashRect->GetGameObject().AddComponent<Engine::ParticleEffect>();
    burst->sprite = Kit::Art("ui/circle_soft");
    burst->playOnAwake = false;
    burst->looping = false;
    burst->rate = 0.0f;
    burst->burstCount = 1;
    burst->duration = 0.1f;
    burst->lifetime = {0.22f, 0.22f};
    burst->startSpeed = {0.0f, 0.0f};
    burst->startSize = {5200.0f, 5200.0f};
    burst->startColor = Engine::Color::White();
    screenFlash->flash = burst;
    Engine::UiImage* veil = Kit::MakeImage(world, "SoftFlash", &flashRect->GetTransform(), "", {.stretch = true});
    veil->color = Engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    screenFlash->softFlash = veil;
    popup->flash = screenFlash;
    return &popup->GetGameObject();
}

// The shared frame of the small popups: a dim layer that takes every touch, a white card of `size`
// (reference pixels) centred a little above the middle, a title over its top edge and a close
// control at its top right corner running `closeHandler`, which is also what back presses.
// Returns the card.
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
    popup->backButtons.push_back(close);
    return c;
}

// A wide button with a white outlined label; the label is returned.
Engine::UiText* LabelledButton(Engine::World& world, Engine::Transform* parent, const char* name, const char* art,
                               Engine::Vector2 position, const std::string& label, unsigned outline,
                               const char* handler, std::function<void()> onClick, Engine::Vector2 size = {}) {
    // A `size` left out arrives as zero and is passed on that way, just as for the buttons
    // elsewhere that give no size.
    auto* button = Kit::MakeButtonOf<UiPopup::UiButton>(world, name, parent, art, {.position = position, .size = size},
                                                        label, 60.0f);
    button->onClick.Add(handler, std::move(onClick));
    // Relies on the kit naming the caption's object "Label". If that name changes, the lookup
    // finds nothing and the lines below have no text to work on.
    auto* text = button->GetGameObject().FindChild("Label")->GetComponent<Engine::UiText>();
    text->outlineWidth = 4.0f;
    text->outlineColor = Engine::Color::Hex(outline);
    Engine::RectTransform::Of(text->GetGameObject())->SetAnchoredPosition({0.0f, 8.0f});  // above the lip
    // The button itself is not returned. A caller that needs it goes through the label's parent,
    // as GetHeartPopup does to add an icon.
    return text;
}

// Caption outlines matched to the button art: green goes with ui/btn_green and lilac with
// ui/btn_wide.
constexpr unsigned kGreenLine = 0x2f8a6a;
constexpr unsigned kLilacLine = 0x6d4fb8;
// Placed at x -210 and 210, the two buttons cover -405 to -15 and 15 to 405. That leaves 30
// between them and 45 to each edge of a card 900 wide.
constexpr Engine::Vector2 kPairButton{390.0f, 142.0f};  // two side by side, the wide art's proportions

Engine::GameObject* ConfirmationPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiConfirmation>(world, parent);
    Engine::Transform* c = Card(world, popup, {900.0f, 1060.0f}, Core::Tr("confirm.title"), "UiConfirmation::OnCloseButton",
                                [popup] { popup->OnCloseButton(); });
    Kit::MakeImage(world, "Glow", c, "ui/circle_soft", {.position = {0.0f, 170.0f}, .size = {520.0f, 520.0f}});
    popup->item = Kit::MakeImage(world, "Item", c, "", {.position = {0.0f, 170.0f}, .size = {280.0f, 280.0f}});
    popup->item->preserveAspect = true;
    popup->questionText = Kit::MakeText(world, "Question", c, "", 60.0f, {.position = {0.0f, -170.0f}, .size = {760.0f, 170.0f}});
    popup->questionText->sprites = {Kit::Art("ui/heart")};
    popup->leftButtonText = LabelledButton(world, c, "DismissButton", "ui/btn_wide", {-210.0f, -390.0f}, Core::Tr("confirm.dismiss"),
                                           kLilacLine, "UiConfirmation::OnDismissButton", [popup] { popup->OnDismissButton(); },
                                           kPairButton);
    popup->rightButtonText = LabelledButton(world, c, "ClaimButton", "ui/btn_green", {210.0f, -390.0f}, Core::Tr("confirm.claim"),
                                            kGreenLine, "UiConfirmation::OnClaimButton", [popup] { popup->OnClaimButton(); },
                                            kPairButton);
    return &popup->GetGameObject();
}

Engine::GameObject* GetHeartPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiGetHeart>(world, parent);
    popup->heart = 200;
    Engine::Transform* c = Card(world, popup, {900.0f, 1060.0f}, Core::Tr("get_heart.title"), "UiGetHeart::OnDismissButton",
                                [popup] { popup->OnDismissButton(); });
    popup->message = Kit::MakeText(world, "Message", c, Core::Tr("get_heart.message"), 56.0f,
                                   {.position = {0.0f, 270.0f}, .size = {720.0f, 160.0f}});
    Kit::MakeImage(world, "Hearts", c, "ui/shop_hearts", {.position = {0.0f, 20.0f}});
    Engine::UiText* amount = Kit::MakeText(world, "Amount", c, Core::Format("+{0} <sprite index=0>", popup->heart), 72.0f,
                                           {.position = {0.0f, -180.0f}, .size = {500.0f, 100.0f}}, Engine::Color::Hex(0xe3336f));
    amount->sprites = {Kit::Art("ui/heart")};
    Engine::UiText* claim = LabelledButton(world, c, "ClaimButton", "ui/btn_green", {0.0f, -370.0f}, Core::Tr("get_heart.claim"), kGreenLine,
                                           "UiGetHeart::OnClaimButton", [popup] { popup->OnClaimButton(); });
    popup->claimLabel = Engine::RectTransform::Of(claim->GetGameObject());
    popup->claimLabelShift = 45.0f;
    popup->claimLabel->SetAnchoredPosition({popup->claimLabelShift, 8.0f});
    popup->iconAd = &Kit::MakeImage(world, "IconAd", claim->GetTransform().Parent(), "ui/icon_video",
                                    {.position = {-120.0f, 8.0f}, .size = {96.0f, 96.0f}})->GetGameObject();
    return &popup->GetGameObject();
}

// One settings row: icon, name and a switch whose two faces are the on / off pair.
void SettingRow(Engine::World& world, Engine::Transform* card, float y, const char* icon, const char* name,
                const std::string& label, const char* handler, std::function<void()> onClick, Engine::GameObject*& on, Engine::GameObject*& off,
                float fontSize = 60.0f) {
    Kit::MakeImage(world, std::string(name) + "Icon", card, icon, {.position = {-300.0f, y}});
    Kit::MakeText(world, std::string(name) + "Name", card, label, fontSize,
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
    auto* popup = PopupRoot<UiPopup::UiSetting>(world, parent);
    Engine::Transform* c = Card(world, popup, {860.0f, 1000.0f}, Core::Tr("settings.title"), "UiSetting::OnCloseButton",
                                [popup] { popup->OnCloseButton(); });
    SettingRow(world, c, 250.0f, "ui/icon_music", "Music", Core::Tr("settings.music"), "UiSetting::OnMusicButton", [popup] { popup->OnMusicButton(); },
               popup->musicOn, popup->musicOff);
    SettingRow(world, c, 90.0f, "ui/icon_sound", "Sound", Core::Tr("settings.sound"), "UiSetting::OnSoundButton", [popup] { popup->OnSoundButton(); },
               popup->soundOn, popup->soundOff);
    SettingRow(world, c, -70.0f, "ui/icon_vibrate", "Vibration", Core::Tr("settings.vibration"), "UiSetting::OnVibrateButton",
               [popup] { popup->OnVibrateButton(); }, popup->vibrateOn, popup->vibrateOff);
    SettingRow(world, c, -230.0f, "ui/icon_camera", "Reduce flashing", Core::Tr("settings.reduce_flashing"),
               "UiSetting::OnReduceFlashingButton",
               [popup] { popup->OnReduceFlashingButton(); }, popup->reduceFlashingOn, popup->reduceFlashingOff, 46.0f);
    auto* home = Kit::MakeButtonOf<UiPopup::UiButton>(world, "HomeButton", c, "ui/btn_round", {.position = {0.0f, -390.0f}});
    Kit::MakeImage(world, "Icon", &home->GetTransform(), "ui/icon_home", {.position = {0.0f, 8.0f}});
    home->onClick.Add("UiSetting::OnHomeButton", [popup] { popup->OnHomeButton(); });
    popup->homeButton = &home->GetGameObject();
    return &popup->GetGameObject();
}

Engine::GameObject* ShopPopup(Engine::World& world, Engine::Transform* parent) {
    auto* popup = PopupRoot<UiPopup::UiShop>(world, parent);
    Engine::Transform* c = Card(world, popup, {900.0f, 1000.0f}, Core::Tr("shop.title"), "UiShop::OnBackButton",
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
    popup->watchHeartText = LabelledButton(world, o, "WatchHeartButton", "ui/btn_green", {0.0f, -270.0f}, Core::Tr("shop.free"), kGreenLine,
                                           "UiShop::OnWatchHeartButton", [popup] { popup->OnWatchHeartButton(); });
    popup->watchHeartText->sprites = {Kit::Art("ui/icon_video")};
    return &popup->GetGameObject();
}

// Builds one flying heart under the given parent. It is handed to the collecting system as a
// function, so its signature has to stay the one `itemTemplate` takes.
Engine::GameObject* HeartIcon(Engine::World& world, Engine::Transform* parent) {
    return &Kit::MakeImage(world, "HeartIcon", parent, "ui/heart", {.size = {90.0f, 90.0f}})->GetGameObject();
}

}  // namespace

void BuildPopupManager(Engine::World& world) {
    using UiPopup::UiLoader;
    auto* loader = world.CreateObject("UiLoader")->AddComponent<UiLoader>();
    loader->popups = {
        UiLoader::Template::Of<UiPopup::UiSetting>(SettingPopup),
        UiLoader::Template::Of<UiPopup::UiGallery>(GalleryPopup),
        UiLoader::Template::Of<UiPopup::UiComplete>(CompletePopup),
        UiLoader::Template::Of<UiPopup::UiConfirmation>(ConfirmationPopup),
        UiLoader::Template::Of<UiPopup::UiShop>(ShopPopup),
        UiLoader::Template::Of<UiPopup::UiGetHeart>(GetHeartPopup),
    };

    // Above the home and play screens, below the loading overlay. Drawn in sibling order: the heart
    // bar (top right, under the play screen's step bar), the popups, the flying hearts, then the
    // settings popup once it is made.
    Engine::Canvas* canvas = Kit::MakeCanvas(world, "UiManager", 40);
    Engine::Transform* root = &canvas->GetTransform();
    auto* manager = canvas->GetGameObject().AddComponent<UiPopup::UiManager>();

    Engine::UiImage* bar = Kit::MakeImage(world, "HeartBar", &Kit::MakeSafeArea(world, root)->GetTransform(), "ui/heart_bar",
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

// Returns false when no loader exists, and `error` is then left as the caller passed it, so a
// failure can come without a message. Otherwise the loader checks its templates against the list
// of popups the game uses and gives the result.
bool CheckStartup(std::string& error) {
    UiPopup::UiLoader* loader = UiPopup::UiLoader::Instance();
    return loader && loader->Check(UiPopup::UiLoader::GamePopups(), error);
}

}  // namespace Scenes
