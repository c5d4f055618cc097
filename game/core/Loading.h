// The loading overlay: performs start-up (the home scene appears no earlier than 5 s after launch,
// behind a bar that fills on a fixed timetable) and every change of scene.
//   Core::Loading::Instance()->Load("Main", true);   // the play scene hides the overlay itself
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/core/Singletons.h"

namespace Engine {
class Slider;
}
namespace Core {

// What the overlay fills during start-up: the photo store (a folder above) implements it.
class SavedPhotos {
public:
    virtual ~SavedPhotos() = default;
    // Reads the saved photos.
    virtual void LoadData() = 0;

protected:
    SavedPhotos() = default;
    SavedPhotos(const SavedPhotos&) = default;
    SavedPhotos& operator=(const SavedPhotos&) = default;
};

// The art a scene draws in its first frames, decoded ahead while the overlay covers the change
// to it: the scene builders (a folder above) implement it.
class SceneArt {
public:
    virtual ~SceneArt() = default;
    [[nodiscard]] virtual std::vector<std::string> ArtOf(const std::string& scene) const = 0;

protected:
    SceneArt() = default;
    SceneArt(const SceneArt&) = default;
    SceneArt& operator=(const SceneArt&) = default;
};

class Loading : public DontDestroy<Loading> {
public:
    SavedPhotos* galleryData = nullptr;  // the shared photo store
    Engine::Slider* loadingFill = nullptr;
    Engine::GameObject* loadingGo = nullptr;

    [[nodiscard]] Engine::GameObject* LoadingGo() const { return loadingGo; }

    void Start() override;
    // The start-up sequence.
    void Load();
    // Changes scene behind the overlay; with loadToGame the overlay stays up for the play scene
    // to hide once it has resumed the makeover.
    void Load(const std::string& sceneName, bool loadToGame);
    // Freezes (true) or resumes (false) the start-up bar animation, and with it the sequence.
    void SetPause(bool pause);

    [[nodiscard]] float BarValue() const;

private:
    // Queues the art of `scene` for the preload workers.
    static void PreloadArt(const std::string& scene);
    Engine::TweenPtr Bar(float to, float duration, float delay = 0.0f);
    Engine::TweenPtr _tween, _tween1, _tween2;
};

// Keeps the UI camera alive across scenes.
class UiCamera : public DontDestroy<UiCamera> {};

}  // namespace Core
