// The two singleton bases through which the game's objects find each other.
//   class SoundManager : public Core::DontDestroy<SoundManager> { ... };   // lives for the run
//   class GameManager : public Core::Singleton<GameManager> { ... };      // lives with its scene
//   SoundManager::Instance()->PlaySound(...);
// A derived class that overrides Awake must call the base's Awake first.
#pragma once
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/object/TypeName.h"

namespace Core {

// Persistent singleton: the first instance registers itself and survives every scene load; a
// copy met later destroys its whole object. Instance() finds an active one in the loaded scenes,
// or makes an object named after the class and says so in one warning naming it (the scene
// builders place every one the game needs, so a made one is a missing piece of wiring).
template <class T>
class DontDestroy : public Engine::Component {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        Engine::World* world = Engine::World::Current();
        // While the world is torn down (a popup closing in its OnDisable, say) nothing is made:
        // an object made then would outlive the teardown that should have destroyed it.
        if (!world || world->IsShutDown()) return nullptr;
        if (T* found = world->FindObjectOfType<T>()) {
            // Registered now; it becomes persistent at its own wake step.
            instance = found;
            return found;
        }
        Engine::Log::Warning("DontDestroy", "no ", Engine::TypeName<T>(), " in the loaded scenes: made one");
        Engine::GameObject* obj = world->CreateObject(Engine::TypeName<T>());
        T* made = obj->AddComponent<T>();  // wakes at once and registers itself
        instance = made;
        return made;
    }
    [[nodiscard]] static bool HasInstance() { return instance.Get() != nullptr; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = instance.Get();
        if (!live || live == self) {
            instance = self;
            GetGameObject().GetWorld().DontDestroyOnLoad(&GetGameObject());
        } else {
            GetGameObject().GetWorld().Destroy(&GetGameObject());
        }
    }

protected:
    static inline Engine::Ref<T> instance;
};

// Per-scene singleton: the first instance of the loaded scene registers; a second copy destroys
// its object and leaves the registration as it was. It dies with its scene.
template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

    void Awake() override {
        if (_instance.Get()) {
            GetGameObject().GetWorld().Destroy(&GetGameObject());
            return;
        }
        _instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Ref<T> _instance;
};

// Invokes an action when it is set.
struct SystemExtends {
    template <class F>
    static void SafeInvoke(const F& action) {
        if (action) action();
    }
};

}  // namespace Core
