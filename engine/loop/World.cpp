/*
 * Owns the game objects and plays the game one frame at a time. Step drives the systems,
 * components, routines, tweens and scenes in a fixed order, and carries out the queued destroys
 * last. Hooks may create or destroy things while the lists are being walked, so the loops go by
 * index, queues hold Ref handles that read as null once their target is dead, and destroyed
 * components leave null entries in _components. Compact removes those gaps at the end of the
 * frame, when Step no longer walks the list.
 */
#include "engine/loop/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/FrameStats.h"

namespace Engine {

World::World(std::unique_ptr<Clock> clock) : _clock(std::move(clock)) {
    // Worlds form a chain: the newest becomes current and remembers the one before, which the
    // destructor puts back together with its tweens.
    _previous = _current;
    _current = this;
    TweenManager::SetCurrent(&_tweens);
    Time::Reset();
}

World::~World() {
    // Runs while this world is normally still current, so quit and destroy hooks can reach it
    // through World::Current().
    Shutdown();
    if (_current == this) _current = _previous;
    if (TweenManager::Current() == &_tweens) TweenManager::SetCurrent(_previous ? &_previous->_tweens : nullptr);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    obj->_order = _nextOrder++;
    // The object's index in _owned, which lets DestroyTree free it without a search. Compact
    // renumbers it.
    obj->_slot = _owned.size();
    // A child of a persistent object inherits the null scene and so persists too.
    obj->_scene = parent ? parent->Owner()._scene : _scenes.ActiveScene();
    _owned.push_back(std::move(owned));
    _objects.push_back(obj);
    if (parent) {
        obj->_transform._parent = parent;
        parent->_children.push_back(&obj->_transform);
    }
    // During a scene build the object is only noted down; EndBuild activates it once its siblings
    // and children exist.
    if (_building) {
        obj->_deferred = true;
        _builtObjects.push_back(obj);
    } else {
        obj->ApplyActive();
    }
    return obj;
}

void World::Register(Component* c) {
    c->_order = _nextOrder++;
    _components.push_back(c);
}

void World::QueueStart(Component* c) {
    // The flag keeps a component from being queued twice, for instance when it is enabled again
    // before its Start has run.
    if (c->_startQueued) return;
    c->_startQueued = true;
    _startQueue.emplace_back(c);
}

void World::RunStarts() {
    // Index loop: a Start may enable more components, which start in this same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        // Copied out of the queue before the call, since a Start that queues more can reallocate
        // the vector.
        Component* c = _startQueue[i].Get();
        if (!c) continue;
        c->_startQueued = false;
        // A component that is disabled or about to be destroyed loses its place in the queue; with
        // the flag cleared above it can be queued again.
        if (c->_started || !c->_enableCalled || c->_owner->_destroyRequested) continue;
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->_destroyRequested) return;
    // The object stays alive until the end of the frame, but FindByName, the type searches and
    // RunStarts pass it over from now on.
    obj->_destroyRequested = true;
    _destroyQueue.emplace_back(obj);
}

void World::Destroy(Component* c) {
    if (c && c->IsAlive()) _componentDestroyQueue.emplace_back(c);
}

void World::DestroyImmediate(GameObject* obj) {
    if (obj && obj->IsAlive()) DestroyTree(obj);
}

// Takes down `root` and everything below it in separate passes over the whole tree, so when an
// OnDestroy runs, the components of the tree have all been disabled and the objects' memory is
// still there. Memory is freed last.
void World::DestroyTree(GameObject* root) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        const auto& ch = o->_transform.Children();
        // Pushed in reverse so that children are popped in their own order: a root with children A
        // (child A1) and B is listed as root, A, A1, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->Owner());
    }
    for (GameObject* o : tree) o->_destroyRequested = true;
    // Disable everything first, then OnDestroy, as the tree goes down together.
    for (GameObject* o : tree) {
        for (auto& c : o->_components) {
            _routines.StopAllOf(c.get());
            c->DisableHook();
        }
        o->_activeApplied = false;
        o->_destroyed = true;
    }
    for (GameObject* o : tree) {
        for (auto& c : o->_components) {
            // A component that never woke gets no OnDestroy.
            if (c->_stage == Component::Stage::Awoken) c->OnDestroy();
            c->_stage = Component::Stage::Destroyed;
            c->MarkDead();
        }
        o->MarkDead();
    }
    // Only the root has a parent outside the tree, so it is the one link to cut.
    if (Transform* p = root->_transform._parent) std::erase(p->_children, &root->_transform);
    root->_transform._parent = nullptr;
    for (GameObject* o : tree) {
        for (auto& c : o->_components) {
            auto it = std::find(_components.begin(), _components.end(), c.get());
            // Set to null and not erased, because Step or SetPaused may be walking _components by
            // index further up the call stack.
            if (it != _components.end()) *it = nullptr;
        }
    }
    std::erase_if(_objects, [](GameObject* o) { return o->_destroyed; });
    // The emptied slot stays in _owned until Compact, so the _slot of the other objects remains
    // right.
    for (GameObject* o : tree) _owned[o->_slot].reset();
    _needsCompact = true;
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = &obj->GetTransform();
    while (root->Parent()) root = root->Parent();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // With no scene, the object is not matched by UnloadSceneObjects when a scene is unloaded.
        t->Owner()._scene = nullptr;
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

GameObject* World::FindByName(std::string_view name) const {
    for (GameObject* o : _objects) {
        if (o->Name() == name && !o->_destroyRequested) return o;
    }
    return nullptr;
}

void World::RegisterPrefab(const std::string& name, Prefab prefab) { _prefabs[name] = std::move(prefab); }

GameObject* World::Instantiate(const std::string& name, Transform* parent) {
    auto it = _prefabs.find(name);
    if (it == _prefabs.end()) {
        Log::Error("world", "no prefab named ", name);
        return nullptr;
    }
    return it->second(*this, parent);
}

void World::AddSystem(FrameSystem* system) {
    // Adding a system twice has no effect. The order of adding is the order in which Step calls
    // each hook.
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(_systems, system); }

void World::Post(std::function<void()> work) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(work));
}

void World::BeginBuild(Scene* scene) {
    assert(!_building && "scene builds do not nest");
    _building = scene;
    _builtObjects.clear();
}

void World::EndBuild() {
    // Cleared before the objects wake, so that objects created by their hooks activate at once and
    // do not join the finished build.
    _building = nullptr;
    std::vector<GameObject*> built = std::move(_builtObjects);
    _builtObjects.clear();
    // Cleared for the whole build before the first object wakes, as waking one may reach others.
    for (GameObject* o : built) o->_deferred = false;
    // Wake and enable in build order; the children of an object are its own turns.
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& r : refs) {
        if (GameObject* o = r.Get()) o->ApplyActive();
    }
}

void World::UnloadSceneObjects(Scene* scene) {
    // Gathered first because DestroyTree changes _objects. They are handles because one root's
    // OnDestroy may destroy another root.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : _objects) {
        if (o->_scene == scene && o->_transform.Parent() == nullptr) roots.emplace_back(o);
    }
    for (auto& r : roots) {
        if (GameObject* o = r.Get()) DestroyTree(o);
    }
}

// Closes the gaps that destroys left. If slot 1 of 0, 1, 2 was freed, the object in slot 2 moves
// to 1 and its _slot must follow. Call it only when no loop over _components is running, since the
// indices shift.
void World::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase(_components, nullptr);
    // Free ownership slots and renumber them.
    std::erase_if(_owned, [](const std::unique_ptr<GameObject>& o) { return !o; });
    for (size_t i = 0; i < _owned.size(); ++i) _owned[i]->_slot = i;
}

void World::SetPaused(bool paused) {
    if (paused == _paused || _shutDown) return;
    // Set before the handlers run, so a handler that asks for the same state again returns at
    // once.
    _paused = paused;
    Log::Info("world", paused ? "paused: the app is away" : "resumed: the app is back");
    // Index loops: a handler may add components or systems; those made now hear of the next change.
    const size_t count = _components.size();
    const size_t systems = _systems.size();
    if (paused) {
        for (size_t i = 0; i < count; ++i) {
            Component* c = _components[i];
            if (c && c->IsAlive() && c->_stage == Component::Stage::Awoken) c->OnApplicationPause(true);
        }
        // The second bound covers a handler that removes a system during the loop.
        for (size_t i = 0; i < systems && i < _systems.size(); ++i) _systems[i]->Pause(true);
    } else {
        for (size_t i = std::min(systems, _systems.size()); i-- > 0;) _systems[i]->Pause(false);
        _clock->Skip();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _components[i];
            if (c && c->IsAlive() && c->_stage == Component::Stage::Awoken) c->OnApplicationPause(false);
        }
    }
}

void World::Step() {
    if (_paused) {
        // Away: the platform watches for the return; the game does not move.
        for (size_t i = 0; i < _systems.size() && _paused; ++i) {
            if (_systems[i]->RunsWhilePaused()) _systems[i]->Input();
        }
        return;
    }
    using StatsClock = std::chrono::steady_clock;
    const StatsClock::time_point frameStart = _stats ? StatsClock::now() : StatsClock::time_point{};
    StatsClock::time_point drawStart, drawEnd;
    // Kept so that a frame broken off by a pause can put the time back. _frame is not raised
    // either, so the next played step has the same number.
    const Time::FrameState before = Time::State();
    Time::BeginFrame(_frame, _clock->Advance(_frame));

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        // Swapped out so the work runs without the lock: it may call Post itself, and what it
        // posts waits for the next frame.
        posted.swap(_posted);
    }
    for (auto& work : posted) work();

    for (size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->Input();
        if (_paused) {
            // The platform saw the app leave: this frame is played whole once it is back.
            Time::SetState(before);
            return;
        }
    }
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Physics();

    RunStarts();
    // Components made during this phase update from their first full frame on.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled) c->Update();
    }
    _routines.Step();
    _tweens.Step(Time::DeltaTime(), _frame);
    _scenes.Process();
    const size_t lateCount = _components.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled) c->LateUpdate();
    }

    if (_stats) drawStart = StatsClock::now();
    // Each hook goes through all the systems before the next one begins, so everything is drawn
    // before end-of-frame routines run, and those finish before anything is presented.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Draw();
    _routines.StepEndOfFrame();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndOfFrame();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Present();
    if (_stats) drawEnd = StatsClock::now();

    // Deferred destroys, in the order they were asked for.
    std::vector<Ref<Component>> components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& r : components) {
        Component* c = r.Get();
        // Already gone, for example because it was queued twice or its object was destroyed at
        // once.
        if (!c) continue;
        GameObject* owner = c->_owner;
        _routines.StopAllOf(c);
        c->DisableHook();
        if (c->_stage == Component::Stage::Awoken) c->OnDestroy();
        c->_stage = Component::Stage::Destroyed;
        c->MarkDead();
        // The list entry is cleared before the next line frees the component, so no stale pointer
        // is left for later loops.
        std::replace(_components.begin(), _components.end(), c, static_cast<Component*>(nullptr));
        std::erase_if(owner->_components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        _needsCompact = true;
    }
    std::vector<Ref<GameObject>> objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& r : objects) {
        if (GameObject* o = r.Get()) DestroyTree(o);
    }
    Compact();
    if (_stats) {
        using Ms = std::chrono::duration<double, std::milli>;
        const StatsClock::time_point frameEnd = StatsClock::now();
        // Logic is the time before the draw plus the time after it. With the draw running from 4
        // to 10 ms in a frame of 11 ms, logic is 4 + 1 = 5 and draw is 6.
        _stats->Record({.frame = _frame,
                        .scene = _scenes.ActiveScene() ? _scenes.ActiveScene()->Name() : std::string(),
                        .logicMs = Ms(drawStart - frameStart).count() + Ms(frameEnd - drawEnd).count(),
                        .drawMs = Ms(drawEnd - drawStart).count()});
    }
    ++_frame;
}

void World::StepFrames(int frames) {
    // The quit flag is read between frames, so the frame that asks to quit is still completed.
    for (int i = 0; i < frames && !_quitRequested; ++i) Step();
}

void World::StepSeconds(double seconds) {
    auto* fixed = dynamic_cast<FixedClock*>(_clock.get());
    int fps = fixed ? fixed->FramesPerSecond() : 60;
    // Rounds to the nearest frame: at 60 frames per second, 0.51 s is 30.6 and becomes 31 steps. A
    // clock that is not a FixedClock is counted at 60.
    StepFrames(static_cast<int>(std::llround(seconds * fps)));
}

void World::Shutdown() {
    if (_shutDown) return;
    // Set first, so a hook that calls Shutdown again returns at once and IsShutDown is already
    // true for the hooks.
    _shutDown = true;
    // Every component hears about the quit, active or not.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (Component* c = _components[i]) c->OnApplicationQuit();
    }
    _tweens.KillAll();
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : _objects) {
        if (!o->_transform.Parent()) roots.emplace_back(o);
    }
    for (auto& r : roots) {
        if (GameObject* o = r.Get()) DestroyTree(o);
    }
    _routines.Clear();
    // Repeated because destroy hooks may have started new tweens since the first call.
    _tweens.KillAll();
    Compact();
}

}  // namespace Engine
