// The value-animation library. A tween animates a value through a getter and a setter on a
// target that may die: when the target's life ends, the tween is killed and never writes again.
//   TweenPtr t = Tween::To<float>(life, [&] { return bar.value; }, [&](float v) { bar.value = v; },
//                                 0.6f, {.duration = 2.0f, .delay = 1.0f});
//   t->OnComplete([] { ... });   // fires once, after the last loop; Kill() never fires it
// Timing on the frame loop: a tween made during a frame first advances (by zero) in that frame's
// tween step, so with delay 0 its OnStart fires in the frame it was made; after that it advances by
// each frame's delta. OnStart fires at the first update after the delay, when the start value is
// read from the getter. Durations are seconds.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

struct TweenDef {
    float duration = 0.25f;  // seconds, >= 0
    float delay = 0.0f;      // seconds before the first update
    Ease ease = Ease::Default;
    int loops = 1;           // -1 = until killed
    LoopType loopType = LoopType::Restart;
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class State : uint8_t { Waiting, Running, Paused, Completed, Killed };

    virtual ~Tween() = default;

    // Animate a value of type T (float, int, Vector2, Vector3, Color) from its current value.
    // target: the life of the object the setter writes into (null = lives as long as the tween).
    template <class T>
    static TweenPtr To(LifeToken target, std::function<T()> get, std::function<void(T)> set, T end, TweenDef def = {});
    // Along a Catmull-Rom curve from the current value through `points`, at constant speed.
    static TweenPtr Path(LifeToken target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                         std::vector<Vector3> points, TweenDef def = {});
    // A punch: oscillates around the current value by up to `punch`, decaying back to it.
    // vibrato = oscillations over the duration; elasticity 0..1 = how far it swings back.
    static TweenPtr Punch(LifeToken target, std::function<float()> get, std::function<void(float)> set,
                          float punch, TweenDef def = {}, int vibrato = 10, float elasticity = 1.0f);

    Tween& OnStart(std::function<void()> f) { _onStart = std::move(f); return *this; }
    Tween& OnUpdate(std::function<void()> f) { _onUpdate = std::move(f); return *this; }
    Tween& OnComplete(std::function<void()> f) { _onComplete = std::move(f); return *this; }

    void Pause();
    void Play();
    // Stops the tween where it is. No-op once completed or killed, also from inside its callbacks.
    void Kill();
    // Jumps to the end value and completes (fires OnComplete); no-op once completed or killed.
    void Complete();

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] bool IsActive() const { return _state < State::Completed; }
    [[nodiscard]] bool IsPlaying() const { return _state == State::Running || _state == State::Waiting; }
    [[nodiscard]] const TweenDef& Def() const { return _def; }
    // Seconds advanced since the tween was made, delay included.
    [[nodiscard]] double Elapsed() const { return _time; }
    // Completed loops so far.
    [[nodiscard]] int CompletedLoops() const { return _completedLoops; }

    // Frame loop: advances by `dt` seconds (the manager passes 0 in the frame the tween was made).
    void Advance(double dt);

protected:
    explicit Tween(LifeToken target, TweenDef def) : _target(std::move(target)), _def(def) {}
    // Reads the start value (at the first update after the delay).
    virtual void Begin() = 0;
    // Writes the value at progress `t` 0..1 of loop `loop` (ease already applied).
    virtual void Apply(float t, int loop) = 0;
    // The eased progress of a raw progress 0..1; punches override it (they ease themselves).
    virtual float Shape(float raw) const { return Evaluate(_def.ease, raw); }
    [[nodiscard]] bool TargetAlive() const { return !_target || _target->alive; }

    static void Register(const TweenPtr& t);

private:
    void Finish();
    LifeToken _target;
    TweenDef _def;
    State _state = State::Waiting;
    State _stateBeforePause = State::Waiting;
    double _time = 0.0;
    int _completedLoops = 0;
    bool _started = false;
    std::function<void()> _onStart, _onUpdate, _onComplete;
};

// A plain interpolating tween for one value type.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(LifeToken target, std::function<T()> get, std::function<void(T)> set, T end, TweenDef def)
        : Tween(std::move(target), def), _get(std::move(get)), _set(std::move(set)), _end(end) {}

protected:
    void Begin() override { _start = _get(); }
    void Apply(float t, int loop) override {
        T from = _start, to = _end;
        if (Def().loopType == LoopType::Incremental) {
            from = Offset(_start, loop);
            to = Offset(_end, loop);
        } else if (Def().loopType == LoopType::Yoyo && loop % 2 == 1) {
            std::swap(from, to);
        }
        _set(Mix(from, to, t));
    }

private:
    T Offset(T v, int loop) const { return Add(v, Scale(Sub(_end, _start), static_cast<float>(loop))); }
    static T Mix(T a, T b, float t) {
        if constexpr (std::is_same_v<T, int>) return static_cast<int>(std::lround(Lerp(float(a), float(b), t)));
        else if constexpr (std::is_same_v<T, Vector2>) return a + (b - a) * t;
        else return Lerp(a, b, t);
    }
    static T Add(T a, T b) {
        if constexpr (std::is_same_v<T, Color>) return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
        else return a + b;
    }
    static T Sub(T a, T b) {
        if constexpr (std::is_same_v<T, Color>) return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
        else return a - b;
    }
    static T Scale(T a, float k) {
        if constexpr (std::is_same_v<T, Color>) return {a.r * k, a.g * k, a.b * k, a.a * k};
        else if constexpr (std::is_same_v<T, int>) return static_cast<int>(std::lround(static_cast<float>(a) * k));
        else return a * k;
    }
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{};
    T _end;
};

template <class T>
TweenPtr Tween::To(LifeToken target, std::function<T()> get, std::function<void(T)> set, T end, TweenDef def) {
    auto t = std::make_shared<ValueTween<T>>(std::move(target), std::move(get), std::move(set), end, def);
    Register(t);
    return t;
}

// All running tweens of a world. The frame loop calls Step once a frame, in the tween phase.
class TweenManager {
public:
    void Add(TweenPtr t);
    void Step(double dt, int64_t frame);
    void KillAll();

    // The manager new tweens register with (the current world's).
    static TweenManager* Current();
    static void SetCurrent(TweenManager* m);

private:
    struct Entry {
        TweenPtr tween;
        int64_t madeFrame;
    };
    std::vector<Entry> _tweens;
    int64_t _frame = 0;
};

}  // namespace Engine
