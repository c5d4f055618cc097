#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/core/Loading.h"
#include "game/core/Popups.h"
#include "game/core/Port.h"
#include "game/core/RootManager.h"
#include "game/core/SceneKit.h"
#include "game/core/Strings.h"
#include "game/core/ViewportHandler.h"
#include "game/data/CapturedPhotos.h"
#include "game/data/GalleryData.h"
#include "game/data/SkinCareArt.h"
#include "game/makeover/GameManager.h"
#include "game/photos/ScreenShotHandler.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SkinCareScene.h"
#include "game/screens/UiManager.h"
#include "game/services/HandleAnalytics.h"

namespace Scenes {
namespace {

// Takes and writes the photos of finished makeovers for the whole run.
void AddScreenShotHandler(Engine::World& world) {
    // Nothing here keeps the result; other code reaches the handler through its Instance().
    world.CreateObject("ScreenShotHandler")->AddComponent<Gallery::ScreenShotHandler>();
}

// Art is drawn for the 1080-wide reference frame; it is decoded at the size this screen shows it
// (the frame's pixels per reference pixel), so the CPU and the GPU hold about the pixels shown.
// The doll's rig is no exception: the face steps show it at its own size. The art the scratch
// cards read stays whole, and keeps its pixels once drawn.
void LoadArtAtScreenScale() {
    const float scale = Engine::Canvas::PixelsPerReference();
    Engine::TextureCache::SetLoadScale("", scale);
    // The art kept for coming back (a scene's, after it is gone): about the home screen's and
    // the play scene's at the reference size, in proportion to the pixels loaded.
    constexpr double kKeptAtReferenceSize = 32.0 * 1024 * 1024;
    Engine::TextureCache::SetKeepBudget(static_cast<size_t>(kKeptAtReferenceSize * std::min(scale * scale, 1.0f)));
    for (const std::string& art : ScratchArt(Data::SkinCareArt::Shared())) {
        Engine::TextureCache::SetLoadScale(art, 1.0f);
        Engine::TextureCache::KeepPixelsOf(art);
    }
}

Engine::SceneBuilder AtScreenScale(void (*build)(Engine::World&, Engine::Scene&)) {
    return [build](Engine::World& world, Engine::Scene& scene) {
        LoadArtAtScreenScale();
        build(world, scene);
    };
}

// The art each scene draws first, for the loading overlay to have decoded while it covers the change.
class ScenesArt final : public Core::SceneArt {
public:
    [[nodiscard]] std::vector<std::string> ArtOf(const std::string& scene) const override {
        if (scene == kHome) return HomeSceneArt();
        if (scene == kPlay) return PlaySceneArt();
        return {};
    }
};

}  // namespace

void WirePorts() {
    Core::Port<Core::SceneArt>::Wire([]() -> Core::SceneArt* {
        static ScenesArt art;
        return &art;
    });
    Core::Port<Core::Popups>::Wire([]() -> Core::Popups* { return UiPopup::UiManager::Instance(); });
    Core::Port<Data::CapturedPhotos>::Wire([]() -> Data::CapturedPhotos* {
        return Gallery::ScreenShotHandler::HasInstance() ? Gallery::ScreenShotHandler::Instance() : nullptr;
    });
    Core::Port<ScrollView::DressingHost>::Wire(
        []() -> ScrollView::DressingHost* { return Controller::GameManager::Instance(); });
}

void RegisterAll(Engine::World& world) {
    WirePorts();
    world.Scenes().Register(kStartup, AtScreenScale(BuildStartup));
    world.Scenes().Register(kHome, AtScreenScale(BuildHome));
    world.Scenes().Register(kPlay, AtScreenScale(BuildMain));
}

void BuildStartup(Engine::World& world, Engine::Scene&) {
    world.CreateObject("RootManager")->AddComponent<Plugins::RootManager>();

    // The UI camera lives for the whole run; every canvas is drawn by it.
    Engine::GameObject* uiCamera = world.CreateObject("UiCamera");
    auto* cam = uiCamera->AddComponent<Engine::Camera>();
    cam->layers = {"UI"};
    cam->depth = 10.0f;
    cam->clearsBackground = false;
    cam->backgroundColor = Engine::Color::Hex(0xfde4ef);
    auto* fitter = uiCamera->AddComponent<Assets::Scripts::ViewportHandler>();
    fitter->cam = cam;
    uiCamera->AddComponent<Core::UiCamera>();

    // The loading overlay, above everything.
    Engine::GameObject* loadingObj = world.CreateObject("Loading");
    auto* gallery = loadingObj->AddComponent<Data::GalleryData>();
    Engine::Canvas* overlay = Kit::MakeCanvas(world, "LoadingGo", 100, &loadingObj->GetTransform());
    Engine::Transform* root = &overlay->GetTransform();
    Kit::MakeImage(world, "Background", root, "ui/loading_bg", {.stretch = true}, /*raycastTarget=*/true);
    Kit::MakeImage(world, "Logo", root, "ui/logo", {.anchor = {0.5f, 0.62f}});
    Engine::UiImage* frame = Kit::MakeImage(world, "LoadingFill", root, "ui/bar_frame", {.anchor = {0.5f, 0.22f}});
    Engine::RectTransform* fillArea = Kit::MakeRect(world, "FillArea", &frame->GetTransform(), {.stretch = true});
    fillArea->Stretch(20.0f, 17.0f, 20.0f, 17.0f);
    Engine::UiImage* fill = Kit::MakeImage(world, "Fill", &fillArea->GetTransform(), "", {.stretch = true});
    fill->sprite = Kit::SlicedArt("ui/bar_fill", 28.0f, 28.0f);
    fill->type = Engine::UiImage::Type::Sliced;
    auto* slider = frame->GetGameObject().AddComponent<Engine::Slider>();
    slider->fillRect = &fill->GetRectTransform();
    slider->interactable = false;
    slider->SetValue(0.0f);
    Kit::MakeText(world, "Tip", root, Core::Tr("loading.tip"), 44.0f, {.anchor = {0.5f, 0.16f}, .size = {900.0f, 80.0f}});

    auto* loading = loadingObj->AddComponent<Core::Loading>();
    loading->galleryData = gallery;
    loading->loadingFill = slider;
    loading->loadingGo = &overlay->GetGameObject();

    // Services.
    Engine::GameObject* soundObj = world.CreateObject("SoundManager");
    auto* sound = soundObj->AddComponent<Core::SoundManager>();
    sound->soundInfos = Core::SoundManager::DefaultSoundInfos();
    Engine::GameObject* loop = world.CreateObject("AudioSourceLoop", soundObj);
    auto* source = loop->AddComponent<Engine::AudioSource>();
    source->clip = "Scrub";
    loop->SetActive(false);
    sound->audioSourceLoop = source;

    BuildPopupManager(world);
    world.CreateObject("HandleAnalytics")->AddComponent<Plugins::HandleAnalytics>();
    world.CreateObject("AttributionManager")->AddComponent<Plugins::AttributionManager>();
    AddScreenShotHandler(world);
    BuildServices(world);
    BuildNotice(world);
}

}  // namespace Scenes
