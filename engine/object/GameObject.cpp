/*
 * Keeps the hooks of components in step with whether their object is active through its whole
 * parent chain. _activeSelf is the object's own setting, ActiveInHierarchy computes the effective
 * state, and _activeApplied remembers what the hooks were last told. SetActive and OnParentChanged
 * both end in RefreshActive, which applies a difference to the object first and then to its
 * descendants.
 */
#include "engine/object/GameObject.h"

#include <cassert>

#include "engine/loop/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (!t->Owner()._activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before the component wakes, since its hooks reach the object and world
    // through it.
    raw->_owner = this;
    _components.push_back(std::move(c));
    _world->Register(raw);
    if (!_deferred && !_destroyed && _activeApplied) raw->WakeAndEnable();
}

void GameObject::OnParentChanged() {
    // A child follows its parent's scene (a child of a persistent object survives loads too).
    if (Transform* p = _transform.Parent()) {
        // Null is copied too, which makes the whole subtree persistent. Detaching to the root
        // skips this block, so the object keeps its last scene.
        Scene* scene = p->Owner()._scene;
        std::vector<Transform*> stack{&_transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->Owner()._scene = scene;
            for (Transform* c : t->Children()) stack.push_back(c);
        }
    }
    RefreshActive();
}

void GameObject::ApplyActive() {
    if (_deferred || _destroyed) return;
    bool now = ActiveInHierarchy();
    // Activating a child under an inactive parent ends here: both states are false, so no hook
    // fires.
    if (now == _activeApplied) return;
    // Stored before the hooks because WakeAndEnable requires it, and so that a nested
    // SetActive(false) sees a difference to undo.
    _activeApplied = now;
    if (now) {
        // Index loop: an Awake may add components, which then wake on their own.
        for (size_t i = 0; i < _components.size(); ++i) {
            if (!_activeApplied) break;  // a hook deactivated the object again
            _components[i]->WakeAndEnable();
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // Routines stop before OnDisable runs, and for disabled components too.
            _world->Routines().StopAllOf(c);
            c->DisableHook();
        }
    }
}

void GameObject::RefreshActive() {
    ApplyActive();
    // Copy: hooks may reparent children.
    std::vector<Transform*> children = _transform.Children();
    for (Transform* c : children) c->Owner().RefreshActive();
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform.Parent(); t; t = t->Parent()) path = t->Owner()._name + "/" + path;
    return path;
}

// Takes one path segment per turn: "a/b" finds child "a", leaves "b", then ends on an empty path.
// An empty path returns this object. Only the first child of a given name is followed, with no
// backtracking.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = at->_transform.Find(part);
        if (!next) return nullptr;
        at = &next->Owner();
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

}  // namespace Engine
