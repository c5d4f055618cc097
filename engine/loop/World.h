// The world: every object, the scenes, time, routines, tweens and the frame loop.
//   World world;                        // fixed 1/60 s step unless given a clock
//   world.Scenes().Register("Main", BuildMain);
//   world.Scenes().LoadScene("Main");
//   world.StepFrames(300);              // exactly 5 s of game time
// One frame: main-thread queue, input, physics triggers, Starts, Updates, routines, tweens,
// scene activation, late updates, draw, end-of-frame routines, present, deferred destroys.
// While the app is away (SetPaused) a step only lets the platform look at its events: no game
// time passes and nothing of the game runs until it comes back.
// Engine modules hook into the frame as FrameSystems. The most recently made world is current
// (World::Current()); static helpers such as Tween::To and singletons use it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Engine {

class FrameStats;

// A module's part in the frame. Every hook is optional.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // The platform: its Input also runs in the steps taken while the app is paused, to see it
    // come back. Every other hook waits for the app to come back.
    [[nodiscard]] virtual bool RunsWhilePaused() const { return false; }
    // The app went to the background (true), in the order systems were added, after the
    // components heard of it; or came back (false), in reverse order, before they hear of it.
    virtual void Pause(bool /*paused*/) {}
    virtual void Input() {}
    virtual void Physics() {}
    virtual void Draw() {}
    virtual void EndOfFrame() {}
    virtual void Present() {}
};

using Prefab = std::function<GameObject*(World&, Transform* parent)>;

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World* Current() { return _current; }

    // Objects. A new object belongs to its parent's scene, or to the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateObject(std::string name, GameObject* parent) {
        return CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
    }
    // Deferred to the end of the frame; the object and its children then disable, get OnDestroy
    // and their handles read as none.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // At once (tests, scene unloads). Not from inside the destroyed object's own hooks.
    void DestroyImmediate(GameObject* obj);
    // Marks the object's whole tree (from its root) to survive scene loads.
    void DontDestroyOnLoad(GameObject* obj);

    // Live objects in creation order.
    [[nodiscard]] const std::vector<GameObject*>& Objects() const { return _objects; }
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : _objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : _objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (auto& c : o->Components()) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
            }
        }
        return out;
    }
    [[nodiscard]] GameObject* FindByName(std::string_view name) const;

    // Prefabs: named factories, since templates are copied at run time.
    void RegisterPrefab(const std::string& name, Prefab prefab);
    // Null (with a log line) for an unknown prefab.
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);

    [[nodiscard]] SceneManager& Scenes() { return _scenes; }
    [[nodiscard]] RoutineScheduler& Routines() { return _routines; }
    [[nodiscard]] TweenManager& Tweens() { return _tweens; }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // One frame.
    void Step();
    void StepFrames(int frames);
    // Whole frames covering `seconds` of game time on the fixed clock.
    void StepSeconds(double seconds);
    [[nodiscard]] int64_t FrameIndex() const { return _frame; }
    // Times every frame's logic and draw into `stats` (null: stop). Not owned; must outlive
    // the frames it records.
    void SetFrameStats(FrameStats* stats) { _stats = stats; }

    // Thread-safe: runs `work` on the main thread at the start of the next frame.
    void Post(std::function<void()> work);

    // The app goes to the background (true) or comes back (false): at once, every woken
    // component's OnApplicationPause, and each system's Pause (see FrameSystem). Until it comes
    // back, Step runs only the platform's Input, the frame count and game time stand still, and
    // work posted from other threads waits. Called from the platform's Input (the window was
    // minimised), the frame in progress is not played: it is played whole after the return.
    // Repeating the current state does nothing.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return _paused; }

    // Asks the program to stop after this frame.
    void RequestQuit() { _quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }
    // OnApplicationQuit on every component (active or not), then every object is destroyed.
    // Runs once; the destructor runs it if nobody did.
    void Shutdown();
    // True from the start of Shutdown: nothing new should be made while the world is torn down.
    [[nodiscard]] bool IsShutDown() const { return _shutDown; }

    // Scene building: while a builder runs, new objects wait to wake until the scene is complete.
    void BeginBuild(Scene* scene);
    void EndBuild();
    // Destroys every object of `scene` at once (persistent objects stay).
    void UnloadSceneObjects(Scene* scene);

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void QueueStart(Component* c);
    void RunStarts();
    void DestroyTree(GameObject* root);
    void Compact();

    static inline World* _current = nullptr;
    World* _previous = nullptr;

    std::unique_ptr<Clock> _clock;
    SceneManager _scenes{*this};
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::vector<FrameSystem*> _systems;

    std::vector<std::unique_ptr<GameObject>> _owned;  // creation order; null once freed
    std::vector<GameObject*> _objects;                 // live objects, creation order
    std::vector<Component*> _components;               // creation order; null once destroyed
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::map<std::string, Prefab> _prefabs;

    FrameStats* _stats = nullptr;
    Scene* _building = nullptr;
    std::vector<GameObject*> _builtObjects;

    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;

    uint64_t _nextOrder = 1;
    int64_t _frame = 0;
    bool _quitRequested = false;
    bool _paused = false;
    bool _shutDown = false;
    bool _needsCompact = false;
};

}  // namespace Engine
