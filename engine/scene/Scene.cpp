/*
 * Keeps a builder per scene name and swaps the world from one scene to the next. A load either
 * goes straight to Activate or waits in _pending until a Process call finds activation allowed.
 * Both entry points check the name first, because Activate fetches the builder with at(), which
 * throws on a missing key.
 */
#include "engine/scene/Scene.h"

#include "engine/log/Log.h"
#include "engine/loop/World.h"

namespace Engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene", "no scene named ", name);
        return nullptr;
    }
    if (_pending) _pending->superseded = true;  // the newer load takes its place
    _pending = std::make_shared<AsyncOperation>();
    _pending->sceneName = name;
    _pendingFrames = 0;
    return _pending;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene", "no scene named ", name);
        return false;
    }
    if (_pending) {
        _pending->superseded = true;
        _pending.reset();
    }
    Activate(name);
    return true;
}

void SceneManager::Process() {
    _retired.reset();
    if (!_pending) return;
    // The builder runs at activation, so loading itself is one frame of waiting.
    if (_pendingFrames++ < 1) {
        _pending->progress = 0.9f;
        if (!_pending->allowSceneActivation) return;
    }
    if (!_pending->allowSceneActivation) return;
    // The operation leaves _pending before the builder runs, so a load requested by the builder or
    // by completed stays pending for a later Process.
    auto op = std::move(_pending);
    _pending.reset();
    Activate(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    if (op->completed) op->completed();
}

void SceneManager::Activate(const std::string& name) {
    _world.UnloadSceneObjects(_active.get());
    // Pointers to the old scene stay valid until the next Process or another activation, whichever
    // comes first.
    _retired = std::move(_active);
    _active = std::make_unique<Scene>(name);
    _world.BeginBuild(_active.get());
    _builders.at(name)(_world, *_active);
    _world.EndBuild();
    _active->_loaded = true;
    Log::Info("scene", "scene ", name, " is active");
}

}  // namespace Engine
