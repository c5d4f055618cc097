// A scene object: a name, tag and layer, an active flag, a transform in a parent/child tree, and
// components. Created through the world (World::CreateObject, prefabs), destroyed with
// World::Destroy at the end of the frame.
//   GameObject* go = world.CreateObject("Needle", parent);
//   auto* fx = go->AddComponent<ParticleEffect>();
//   go->SetActive(false);
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace Engine {

class Scene;
class World;

class GameObject : public Living {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }
    [[nodiscard]] World& GetWorld() const { return *_world; }
    [[nodiscard]] Scene* GetScene() const { return _scene; }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Marked to survive scene loads (moves the whole tree to the persistent set).
    [[nodiscard]] bool IsPersistent() const { return _scene == nullptr; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : _components) {
            if (c->_stage == Component::Stage::Destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Depth first, this object first; includeInactive also searches inactive children.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children()) {
            if (auto* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components) {
            if (c->_stage == Component::Stage::Destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : _transform.Children()) child->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // "Parent/Child/Name" from the root.
    [[nodiscard]] std::string Path() const;
    // A descendant by "a/b/c" path, or null.
    [[nodiscard]] GameObject* FindChild(std::string_view path) const;
    [[nodiscard]] bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    // Brings hooks in line with the current active state of this object and its descendants.
    void RefreshActive();
    // Brings this object's own components (not the children) in line with its active state.
    void ApplyActive();

    World* _world;
    Scene* _scene = nullptr;  // null = persistent
    std::string _name;
    std::string _tag = "Untagged";
    std::string _layer = "Default";
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeApplied = false;  // the last active state the hooks were brought to
    bool _destroyRequested = false;
    bool _deferred = false;  // made by a scene builder that has not finished yet
    bool _destroyed = false;
    uint64_t _order = 0;
    size_t _slot = 0;  // index in the world's ownership list
};

}  // namespace Engine
