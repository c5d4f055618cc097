// The services of the start-up scene with the screens a player sees from them: the waiting
// overlay of a rewarded video, the local video card and the consent form. All three are drawn
// above every popup, the heart bar and the loading overlay, and block the input below them.
#include "engine/render/Cover.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneKit.h"
#include "game/core/Strings.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiButton.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/ConsentService.h"
#include "game/services/sdk/MediationService.h"
#include "game/services/sdk/RemoteConfigService.h"

namespace Scenes {
namespace {

// Above the popups (50), the heart bar and the loading overlay (100).
constexpr int kLoadingAdsOrder = 300;
// The three orders step up by ten, so when these screens overlap the video card covers the waiting
// overlay and the consent form covers both.
constexpr int kVideoCardOrder = 310;
constexpr int kConsentFormOrder = 320;

const Engine::Color kInk = Engine::Color::Hex(0x5a3550);

// The controls of these screens: the game's pressable button.
Engine::Button* ServiceButton(Engine::World& world, const std::string& name, Engine::Transform* parent,
                              const std::string& art, const Kit::RectDef& def, const std::string& label,
                              float fontSize) {
    // The component made is a UiPopup::UiButton, but callers hold it as a plain Engine::Button,
    // which is enough for adding onClick handlers.
    return Kit::MakeButtonOf<UiPopup::UiButton>(world, name, parent, art, def, label, fontSize);
}

// A full-screen canvas with a dimmed backdrop that takes every touch, hidden.
Engine::Canvas* Screen(Engine::World& world, const std::string& name, int order, Engine::Transform* parent,
                       float dim) {
    Engine::Canvas* canvas = Kit::MakeCanvas(world, name, order, parent);
    Engine::UiImage* back = Kit::MakeImage(world, "Dim", &canvas->GetTransform(), "", {.stretch = true},
                                           /*raycastTarget=*/true);
    // The second argument is the backdrop's opacity. At 0.55 and 0.6 the game still shows through;
    // the video card passes 1.0, and its Opaque cover relies on that value.
    back->color = Engine::Color::Hex(0x2a1430, dim);
    // The canvas is still active at this point. Each builder adds its content first and switches
    // the canvas off as its last step, so a new caller has to do the same.
    return canvas;
}

Engine::UiImage* Panel(Engine::World& world, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position = {}) {
    Engine::UiImage* panel = Kit::MakeImage(world, "Panel", parent, "", {.position = position, .size = size});
    // The image is made without art and gets its 9-slice sprite here. Together with Type::Sliced
    // this lets one picture serve both the 820 by 520 and the 940 by 1160 panel without stretching
    // its corners.
    panel->sprite = Kit::SlicedArt("ui/panel", 60.0f, 60.0f);
    panel->type = Engine::UiImage::Type::Sliced;
    return panel;
}

void BuildLoadingAds(Engine::World& world, Plugins::AdsManager* ads) {
    Engine::Canvas* canvas = Screen(world, "_loadingAds", kLoadingAdsOrder, &ads->GetTransform(), 0.55f);
    Engine::Transform* panel = &Panel(world, &canvas->GetTransform(), {820.0f, 520.0f})->GetTransform();
    Kit::MakeImage(world, "Heart", panel, "ui/heart", {.position = {0.0f, 110.0f}});
    Kit::MakeText(world, "Text", panel, Core::Tr("ads.loading"), 60.0f, {.position = {0.0f, -40.0f}, .size = {700.0f, 90.0f}}, kInk);
    Kit::MakeText(world, "Hint", panel, Core::Tr("ads.wait"), 40.0f, {.position = {0.0f, -130.0f}, .size = {700.0f, 70.0f}}, kInk);
    // The anchor is the panel's top right corner, so negative offsets move the button inwards. It
    // gets no click handler here, unlike the buttons of the other two screens; the manager only
    // receives the pointer.
    ads->btn_X_ads = ServiceButton(world, "btn_X_ads", panel, "ui/btn_round",
                                   {.anchor = {1.0f, 1.0f}, .position = {-30.0f, -30.0f}, .size = {130.0f, 130.0f}}, "X", 60.0f);
    // The manager holds the canvas object itself, so one SetActive call shows or hides the
    // backdrop and the panel together.
    ads->_loadingAds = &canvas->GetGameObject();
    canvas->GetGameObject().SetActive(false);
}

void BuildVideoCard(Engine::World& world, Plugins::Sdk::MediationService* service) {
    Engine::Canvas* canvas = Screen(world, "VideoCard", kVideoCardOrder, &service->GetTransform(), 1.0f);
    // Its backdrop is opaque: nothing under the video is drawn while it plays.
    canvas->GetGameObject().AddComponent<Engine::Cover>()->kind = Engine::Cover::Kind::Opaque;
    Engine::Transform* root = &canvas->GetTransform();
    // Tapping the picture counts as a click on the video (a plain button: the picture does not
    // shrink under the finger).
    Engine::Button* picture = Kit::MakeButton(world, "Picture", root, "", {.size = {900.0f, 1200.0f}});
    // MakeButton was given no art, so the sprite is set afterwards. This relies on the button's
    // UiImage sitting on the same object as the button, since the result is used without a null
    // check.
    picture->GetGameObject().GetComponent<Engine::UiImage>()->sprite = Kit::SlicedArt("ui/panel_pink", 60.0f, 60.0f);
    picture->GetGameObject().GetComponent<Engine::UiImage>()->type = Engine::UiImage::Type::Sliced;
    // The handler keeps a raw pointer to the service, so the service has to live at least as long
    // as this button. The canvas is parented under the service's own transform.
    picture->onClick.Add("MediationService::OnVideoClickButton", [service] { service->OnVideoClickButton(); });
    Engine::Transform* p = &picture->GetTransform();
    Kit::MakeText(world, "Title", p, Core::Tr("video.title"), 72.0f, {.position = {0.0f, 470.0f}, .size = {800.0f, 110.0f}}, kInk);
    Engine::RectTransform* pulse = Kit::MakeRect(world, "Pulse", p, {.position = {0.0f, 80.0f}, .size = {420.0f, 420.0f}});
    Kit::MakeImage(world, "Heart", &pulse->GetTransform(), "ui/heart", {.size = {360.0f, 360.0f}});
    const Engine::Color glow = Engine::Color::Hex(0xff7eb0);
    Kit::MakeImage(world, "Sparkle1", &pulse->GetTransform(), "ui/sparkle", {.position = {-190.0f, 150.0f}, .size = {96.0f, 96.0f}})->color = glow;
    Kit::MakeImage(world, "Sparkle2", &pulse->GetTransform(), "ui/sparkle", {.position = {190.0f, -120.0f}, .size = {80.0f, 80.0f}})->color = glow;
    Kit::MakeImage(world, "Star", &pulse->GetTransform(), "ui/star", {.position = {170.0f, 170.0f}});
    // The service gets the empty parent rect rather than the heart, so moving or scaling this one
    // transform carries the heart, both sparkles and the star along.
    service->animated = &pulse->GetTransform();
    service->countdownText = Kit::MakeText(world, "Countdown", p, "", 60.0f, {.position = {0.0f, -300.0f}, .size = {800.0f, 90.0f}}, kInk);

    Engine::UiImage* frame = Kit::MakeImage(world, "Progress", p, "ui/bar_frame", {.position = {0.0f, -450.0f}, .size = {760.0f, 90.0f}});
    Engine::RectTransform* area = Kit::MakeRect(world, "FillArea", &frame->GetTransform(), {.stretch = true});
    // Insets the fill area by 20 at the sides and 17 above and below: the 760 by 90 frame leaves
    // 720 by 56. The fill is a child of this area, so even a full bar stays inside the frame's
    // border.
    area->Stretch(20.0f, 17.0f, 20.0f, 17.0f);
    Engine::UiImage* fill = Kit::MakeImage(world, "Fill", &area->GetTransform(), "", {.stretch = true});
    fill->sprite = Kit::SlicedArt("ui/bar_fill", 28.0f, 28.0f);
    fill->type = Engine::UiImage::Type::Sliced;
    auto* slider = frame->GetGameObject().AddComponent<Engine::Slider>();
    slider->fillRect = &fill->GetRectTransform();
    // The bar only displays progress; a player's drag must not change it.
    slider->interactable = false;
    service->progress = slider;

    // The button hangs under a safe area of the canvas, not under the picture. It keeps clear of
    // screen cut-outs while the backdrop still fills the screen, and a tap on it is not also a tap
    // on the picture.
    Engine::Button* close = ServiceButton(world, "CloseVideo", &Kit::MakeSafeArea(world, root)->GetTransform(), "ui/btn_round",
                                          {.anchor = {1.0f, 1.0f}, .position = {-110.0f, -150.0f}, .size = {140.0f, 140.0f}}, "X", 64.0f);
    close->onClick.Add("MediationService::OnCloseVideoButton", [service] { service->OnCloseVideoButton(); });
    service->closeButton = &close->GetGameObject();
    // Hidden separately from the card: activating videoCard alone does not bring the button up, it
    // has to be activated through closeButton as well.
    close->GetGameObject().SetActive(false);
    service->videoCard = &canvas->GetGameObject();
    canvas->GetGameObject().SetActive(false);
}

// The form has no X button. Accept and decline are its only controls, each calling its own method
// of the service, and a tap on the backdrop is swallowed without any effect.
void BuildConsentForm(Engine::World& world, Plugins::Sdk::ConsentService* service) {
    Engine::Canvas* canvas = Screen(world, "ConsentForm", kConsentFormOrder, &service->GetTransform(), 0.6f);
    Engine::Transform* panel = &Panel(world, &canvas->GetTransform(), {940.0f, 1160.0f})->GetTransform();
    Kit::MakeText(world, "Title", panel, Core::Tr("consent.title"), 76.0f, {.position = {0.0f, 460.0f}, .size = {800.0f, 110.0f}}, kInk);
    Engine::UiText* body = Kit::MakeText(
        world, "Body", panel,
        Core::Tr("consent.body"),
        44.0f, {.position = {0.0f, 120.0f}, .size = {800.0f, 480.0f}}, kInk);
    body->lineSpacing = 1.15f;
    Engine::Button* accept = ServiceButton(world, "AcceptAll", panel, "ui/btn_wide", {.position = {0.0f, -300.0f}}, Core::Tr("consent.accept"), 60.0f);
    accept->onClick.Add("ConsentService::OnAcceptAllButton", [service] { service->OnAcceptAllButton(); });
    Engine::Button* decline = ServiceButton(world, "Decline", panel, "ui/btn_wide",
                                            {.position = {0.0f, -470.0f}, .size = {360.0f, 120.0f}}, Core::Tr("consent.decline"), 50.0f);
    // Both buttons use the same art, so the tint is set on this button's image alone and the
    // accept button keeps its own colour.
    decline->GetGameObject().GetComponent<Engine::UiImage>()->color = Engine::Color::Hex(0xd9c2cf);
    decline->onClick.Add("ConsentService::OnDeclineButton", [service] { service->OnDeclineButton(); });
    service->form = &canvas->GetGameObject();
    canvas->GetGameObject().SetActive(false);
}

}  // namespace

// Each service is created before its screen, because the builder needs the component as parent and
// as the target of the button handlers. Nothing here checks for existing services, so every call
// adds another full set.
void BuildServices(Engine::World& world) {
    // The stand-ins first: the ads manager reaches them as soon as it wakes.
    auto* remote = world.CreateObject("RemoteConfigService")->AddComponent<Plugins::Sdk::RemoteConfigService>();
    (void)remote;
    auto* consent = world.CreateObject("ConsentService")->AddComponent<Plugins::Sdk::ConsentService>();
    BuildConsentForm(world, consent);
    auto* mediation = world.CreateObject("MediationService")->AddComponent<Plugins::Sdk::MediationService>();
    BuildVideoCard(world, mediation);
    // The manager's btn_X_ads and _loadingAds are filled in by the next call, so code that runs
    // during AddComponent cannot count on them yet.
    auto* ads = world.CreateObject("AdsManager")->AddComponent<Plugins::AdsManager>();
    BuildLoadingAds(world, ads);
}

}  // namespace Scenes
