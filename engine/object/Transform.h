// Position, rotation about z and scale of a GameObject, relative to its parent, and the
// parent/child tree with sibling order. Positions are world units for world objects; UI
// elements use the same world (their rect transform keeps the local position up to date).
//   obj->GetTransform().SetPosition({1, 2, 0});   // world position
//   child->GetTransform().SetParent(&parent->GetTransform());
#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    [[nodiscard]] GameObject& Owner() const { return *_owner; }

    [[nodiscard]] Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    [[nodiscard]] Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    // Degrees, counter-clockwise, about z.
    [[nodiscard]] float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 p);
    [[nodiscard]] float Rotation() const;
    // Product of the scales up the tree (rotation ignored, as a lossy scale).
    [[nodiscard]] Vector3 LossyScale() const;

    // Point conversions between this transform's local space and the world.
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    [[nodiscard]] Transform* Parent() const { return _parent; }
    // keepWorld: keep the world position (true) or the local one (false).
    void SetParent(Transform* parent, bool keepWorld = false);
    [[nodiscard]] const std::vector<Transform*>& Children() const { return _children; }
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A direct child by name, or null.
    [[nodiscard]] Transform* Find(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Vector3 _localScale = Vector3::One();
    float _localRotation = 0.0f;
};

}  // namespace Engine
