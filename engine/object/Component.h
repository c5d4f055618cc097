// A behaviour on a GameObject. Derive, override the hooks you need, add with AddComponent.
//   class Spinner : public Component {
//       void Update() override { GetTransform().SetLocalRotation(...); }
//   };
//   auto* s = obj->AddComponent<Spinner>();
// Hook order, each firing exactly once per transition: Awake (the object first becomes active),
// OnEnable, Start (before the first Update), then Update / LateUpdate every frame, OnDisable,
// OnDestroy. In a scene being built, every object wakes then enables in build order once the whole
// scene exists, and the Starts follow in build order; an object made later wakes and enables at
// once. Routines belong to their component and stop when its object is disabled or destroyed.
#pragma once
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Living {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return *_owner; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // The class name without namespaces ("GameManager"), for dumps and logs.
    [[nodiscard]] std::string ClassName() const;

    // Starts a routine owned by this component: it runs at once up to its first wait. A
    // component whose object is inactive cannot start routines (logged, returns an empty handle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A trigger collider on this object (or on the other one) began to overlap `other`.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // The application is quitting: reaches every component, active or not.
    virtual void OnApplicationQuit() {}
    // The application went to the background (true) or came back (false): reaches every
    // component that has woken, active or not, in creation order. No frame is played in between:
    // game time, updates, routines and tweens stand still while away. Finish writes here (the
    // app may be killed in the background without another word).
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;
    enum class Stage : uint8_t { Created, Awoken, Destroyed };
    // Awake if not yet, then OnEnable when enabled (and queues Start).
    void WakeAndEnable();
    void DisableHook();

    GameObject* _owner = nullptr;
    Stage _stage = Stage::Created;
    bool _enabled = true;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    uint64_t _order = 0;  // creation order across the world
};

}  // namespace Engine
