/*
 * Converts points between local and world space by recursing through the parents, and edits the
 * parent and child links. World values are not cached: they are computed from the local ones on
 * each call, so moving a parent needs no update of its children. Points going out are scaled,
 * turned, then shifted at each level.
 */
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace Engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kPi / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    p = Rotate(p, _localRotation) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost parent first, then shift, turn and scale. With position (1, 0),
    // rotation 90 and scale 2, world (1, 2) becomes (0, 2), then (2, 0), then local (1, 0).
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    // A zero scale has no inverse, so that axis gives 0 instead of infinity or NaN.
    auto safe = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {safe(p.x, _localScale.x), safe(p.y, _localScale.y), safe(p.z, _localScale.z)};
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

float Transform::Rotation() const {
    return _localRotation + (_parent ? _parent->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    if (_parent) {
        Vector3 p = _parent->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    for (Transform* t = parent; t; t = t->_parent) {
        if (t == this) return;  // would make a cycle
    }
    // Read before the links change, because Position goes through the old parent.
    Vector3 world = Position();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (keepWorld) SetPosition(world);
    _owner->OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& c = _parent->_children;
    std::erase(c, this);
    // Clamped after the removal: moving A in [A, B, C] to index 5 gives 2, hence [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children) {
        if (c->Owner().Name() == name) return c;
    }
    return nullptr;
}

}  // namespace Engine
