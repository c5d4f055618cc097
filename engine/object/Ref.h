// Handles to things that may die. Every GameObject and Component owns a Life token; a Ref keeps
// the token, so once its object is destroyed the Ref reads as none instead of dangling.
//   Ref<Tween>-like use:  Ref<Character> character = ...;
//   if (auto* c = character.Get()) c->Move();   // null once the object is gone
#pragma once
#include <memory>

namespace Engine {

struct Life {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Life>;

// Base of everything with a lifetime the engine ends (objects, components).
class Living {
public:
    [[nodiscard]] bool IsAlive() const { return _life->alive; }
    [[nodiscard]] const LifeToken& GetLife() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    LifeToken _life = std::make_shared<Life>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p), _life(p ? p->GetLife() : nullptr) {}  // NOLINT: implicit like a pointer

    [[nodiscard]] T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    LifeToken _life;
};

}  // namespace Engine
