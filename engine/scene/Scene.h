// Scenes registered by name with a builder, loaded asynchronously with held-back activation.
//   world.Scenes().Register("UI", BuildHome);
//   auto op = world.Scenes().LoadSceneAsync("UI");
//   op->allowSceneActivation = false;   // loads, then waits at progress 0.9
//   ...
//   op->allowSceneActivation = true;    // the new scene replaces the current one
// Only one load waits at a time: a newer load replaces one still held back (the older operation
// is marked superseded and never completes), so a second scene change never hangs behind the
// first. When a scene activates, the current scene's objects are destroyed, except those marked
// to survive loads; then the builder makes the new scene's objects, and they all wake and
// enable in build order.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class World;
class Scene;

using SceneBuilder = std::function<void(World&, Scene&)>;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool IsLoaded() const { return _loaded; }

private:
    friend class SceneManager;
    std::string _name;
    bool _loaded = false;
};

struct AsyncOperation {
    std::string sceneName;
    bool allowSceneActivation = true;
    float progress = 0.0f;  // 0.9 while loaded and held back, 1 once active
    bool isDone = false;
    bool superseded = false;
    std::function<void()> completed;  // once the scene is active
};

class SceneManager {
public:
    explicit SceneManager(World& world) : _world(world) {}

    void Register(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool Has(const std::string& name) const { return _builders.count(name) != 0; }
    // Null (with a log line) for a scene that is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads and activates at once (the first scene at launch).
    bool LoadScene(const std::string& name);
    [[nodiscard]] Scene* ActiveScene() const { return _active.get(); }
    [[nodiscard]] const std::shared_ptr<AsyncOperation>& Pending() const { return _pending; }

    // Frame loop: advances the pending load and activates it when allowed.
    void Process();

private:
    void Activate(const std::string& name);
    World& _world;
    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> _retired;  // the scene replaced this frame, freed next frame
    std::shared_ptr<AsyncOperation> _pending;
    int _pendingFrames = 0;
};

}  // namespace Engine
