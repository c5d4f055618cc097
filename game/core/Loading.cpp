/*
 * Covers scene loading with an overlay whose bar follows a fixed timetable, not the real loading
 * progress. Each sequence holds the new scene back through allowSceneActivation and takes its next
 * step in a bar tween's OnComplete, so the bar's timing drives the rest. Start-up uses _tween,
 * later changes use _tween1 and _tween2, and they all write the same slider.
 */
#include "game/core/Loading.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"
#include "game/core/Popups.h"
#include "game/core/Port.h"

namespace Core {

void Loading::Start() {
    Engine::Time::SetTargetFrameRate(60);
    Load();
}

float Loading::BarValue() const { return loadingFill ? loadingFill->Value() : 0.0f; }

Engine::TweenPtr Loading::Bar(float to, float duration, float delay) {
    Engine::Slider* bar = loadingFill;
    // The tween is bound to the slider it writes. With no slider it is bound to this component,
    // reads 0 and writes nothing, so the steps chained to it still run.
    Engine::LifeToken life = bar ? bar->GetLife() : GetLife();
    return Engine::Tween::To<float>(
        life, [this] { return BarValue(); },
        [bar](float v) {
            if (bar) bar->SetValue(v);
        },
        to, {.duration = duration, .delay = delay});
}

void Loading::PreloadArt(const std::string& scene) {
    const SceneArt* art = Port<SceneArt>::Get();
    if (!art) return;
    const std::vector<std::string> names = art->ArtOf(scene);
    Engine::Log::Debug("loading", "decoding ", names.size(), " pieces of art ahead for scene ", scene);
    Engine::TextureCache::Preload(names);
}

void Loading::Load() {
    auto op = GetGameObject().GetWorld().Scenes().LoadSceneAsync("UI");
    if (!op) return;
    PreloadArt("UI");
    op->allowSceneActivation = false;
    // Reaches 0.6 after 1 s of delay and 2 s of filling, then the photos load; 0.8 follows at 5 s
    // and lets the scene in; the overlay hides at 5.5 s.
    _tween = Bar(0.6f, 2.0f, 1.0f);
    _tween->OnComplete([this, op] {
        if (galleryData) galleryData->LoadData();
        _tween = Bar(0.8f, 2.0f);
        _tween->OnComplete([this, op] {
            op->allowSceneActivation = true;
            _tween = Bar(1.0f, 0.5f);
            _tween->OnComplete([this] {
                if (loadingGo) loadingGo->SetActive(false);
            });
        });
    });
}

void Loading::Load(const std::string& sceneName, bool loadToGame) {
    if (_tween1) _tween1->Kill();
    if (_tween2) _tween2->Kill();
    if (auto* popups = Port<Popups>::Get()) popups->CloseAllPopups();
    if (loadingGo) loadingGo->SetActive(true);
    if (loadingFill) loadingFill->SetValue(0.0f);
    // A load still held back is replaced by this one, so a second change never hangs behind it.
    auto op = GetGameObject().GetWorld().Scenes().LoadSceneAsync(sceneName);
    if (!op) return;
    PreloadArt(sceneName);
    op->allowSceneActivation = false;
    _tween1 = Bar(0.8f, 0.5f);
    // Runs 0.5 s in; the next tween waits 1 s and fills for 0.25 s, so the overlay outlasts
    // activation by 1.25 s.
    _tween1->OnComplete([this, op, loadToGame] {
        op->allowSceneActivation = true;
        _tween2 = Bar(1.0f, 0.25f, 1.0f);
        _tween2->OnComplete([this, loadToGame] {
            if (_tween2) _tween2->Kill();
            if (!loadToGame && loadingGo) loadingGo->SetActive(false);
        });
        if (_tween1) _tween1->Kill();
    });
}

void Loading::SetPause(bool pause) {
    // Acts on the start-up tween alone; the tweens of a later scene change keep running.
    if (!_tween) return;
    if (pause) {
        _tween->Pause();
    } else {
        _tween->Play();
    }
}

}  // namespace Core
