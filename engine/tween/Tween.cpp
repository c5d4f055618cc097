/*
 * Steps tweens through their life: the manager hands each one a time step, the tween turns its
 * elapsed time into a loop index and an eased progress, and the subclass writes the value through
 * its setter. Path and punch tweens are built here and register with the current manager, which
 * has to be set first. Begin runs once, before the first Apply, to read the start value. Callbacks
 * may pause, kill or complete a tween or make new ones, so its state is checked again wherever
 * work follows them, and ended tweens leave the list after the loop.
 */
#include "engine/tween/Tween.h"

#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Not owned. SetCurrent has to replace it before that manager is destroyed, since Register calls
// through it.
TweenManager* g_current = nullptr;

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend it.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

class PathTween final : public Tween {
public:
    PathTween(LifeToken target, std::function<Vector3()> get, std::function<void(Vector3)> set,
              std::vector<Vector3> points, TweenDef def)
        : Tween(std::move(target), def), _get(std::move(get)), _set(std::move(set)), _waypoints(std::move(points)) {}

protected:
    void Begin() override {
        _points.clear();
        _points.push_back(_get());
        // The start value is the first point, so n waypoints give n segments.
        _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
        // Arc-length table so the value moves at constant speed along the curve.
        _lengths.assign(1, 0.0f);
        Vector3 prev = _points.front();
        // Leaves 201 ascending entries, entry i being the summed chord length up to u = i / 200.
        for (int i = 1; i <= kSamples; ++i) {
            Vector3 p = Raw(static_cast<float>(i) / kSamples);
            _lengths.push_back(_lengths.back() + Distance(prev, p));
            prev = p;
        }
    }
    void Apply(float t, int loop) override {
        // Odd yoyo loops run backwards; Incremental retraces the same path, like Restart.
        if (Def().loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
        float total = _lengths.back();
        // With no waypoints, or with all points in one place, there is no length to search.
        if (total <= 0.0f || _points.size() < 2) {
            _set(_points.back());
            return;
        }
        float want = t * total;
        auto it = std::lower_bound(_lengths.begin(), _lengths.end(), want);
        // The lower bound keeps i - 1 valid when want is 0, the upper one when an overshooting
        // ease asks for more than the total. With total 10 and t = 0.5, want is 5; if entries 79
        // and 80 hold 4.9 and 5.1, f is 0.5 and u is 79.5 / 200.
        size_t i = std::clamp<size_t>(static_cast<size_t>(it - _lengths.begin()), 1, _lengths.size() - 1);
        float a = _lengths[i - 1], b = _lengths[i];
        float f = b > a ? (want - a) / (b - a) : 0.0f;
        _set(Raw((static_cast<float>(i - 1) + f) / kSamples));
    }

private:
    static constexpr int kSamples = 200;
    // u 0..1 over the whole path, split evenly between segments.
    Vector3 Raw(float u) const {
        size_t segments = _points.size() - 1;
        if (segments == 0) return _points.front();
        float s = Clamp01(u) * static_cast<float>(segments);
        // At u = 1, s equals the segment count, so the last segment is used with t = 1. With 3
        // segments, u = 0.5 gives segment 1 at t = 0.5.
        size_t i = std::min(static_cast<size_t>(s), segments - 1);
        float t = s - static_cast<float>(i);
        // Indices past either end repeat the end point, which supplies the missing neighbours of
        // the first and last segments.
        auto at = [&](long k) { return _points[static_cast<size_t>(std::clamp<long>(k, 0, static_cast<long>(segments)))]; };
        long k = static_cast<long>(i);
        return CatmullRom(at(k - 1), at(k), at(k + 1), at(k + 2), t);
    }
    std::function<Vector3()> _get;
    std::function<void(Vector3)> _set;
    std::vector<Vector3> _waypoints;
    std::vector<Vector3> _points;
    std::vector<float> _lengths;
};

class PunchTween final : public Tween {
public:
    PunchTween(LifeToken target, std::function<float()> get, std::function<void(float)> set, float punch,
               TweenDef def, int vibrato, float elasticity)
        : Tween(std::move(target), def), _get(std::move(get)), _set(std::move(set)), _punch(punch),
          _vibrato(std::max(1, vibrato)), _elasticity(Clamp01(elasticity)) {}

protected:
    void Begin() override { _start = _get(); }
    float Shape(float raw) const override { return raw; }
    void Apply(float t, int) override {
        // Writes the stored start itself, so no rounding is left in the value.
        if (t >= 1.0f) {
            _set(_start);
            return;
        }
        // A sine swinging `vibrato` times, its amplitude decaying linearly; the swings back are
        // scaled by the elasticity.
        float s = std::sin(t * static_cast<float>(_vibrato) * kPi);
        // With vibrato 10 the sine makes ten half waves, five out and five back. At t = 0.05 it
        // peaks at 1 and the offset is 0.95 of the punch; elasticity 0 flattens the swings back.
        if (s < 0.0f) s *= _elasticity;
        _set(_start + _punch * s * (1.0f - t));
    }

private:
    std::function<float()> _get;
    std::function<void(float)> _set;
    float _punch;
    int _vibrato;
    float _elasticity;
    float _start = 0.0f;
};

}  // namespace

TweenManager* TweenManager::Current() { return g_current; }
void TweenManager::SetCurrent(TweenManager* m) { g_current = m; }

void Tween::Register(const TweenPtr& t) {
    if (g_current) {
        g_current->Add(t);
    } else {
        Log::Warning("tween", "a tween was made with no world running; it will never advance");
    }
}

TweenPtr Tween::Path(LifeToken target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                     std::vector<Vector3> points, TweenDef def) {
    auto t = std::make_shared<PathTween>(std::move(target), std::move(get), std::move(set), std::move(points), def);
    Register(t);
    return t;
}

TweenPtr Tween::Punch(LifeToken target, std::function<float()> get, std::function<void(float)> set, float punch,
                      TweenDef def, int vibrato, float elasticity) {
    auto t = std::make_shared<PunchTween>(std::move(target), std::move(get), std::move(set), punch, def, vibrato, elasticity);
    Register(t);
    return t;
}

void Tween::Pause() {
    if (_state == State::Waiting || _state == State::Running) {
        // Kept so that Play resumes a tween paused during its delay as Waiting, not as Running.
        _stateBeforePause = _state;
        _state = State::Paused;
    }
}

void Tween::Play() {
    if (_state == State::Paused) _state = _stateBeforePause;
}

void Tween::Kill() {
    if (!IsActive()) return;
    // Only marks the tween; the manager lets go of it at the end of its next step.
    _state = State::Killed;
}

void Tween::Complete() {
    if (!IsActive()) return;
    if (!TargetAlive()) {
        _state = State::Killed;
        return;
    }
    // Completed during its delay, the tween still needs its start value: a punch ends on it and an
    // incremental loop is offset by it.
    if (!_started) {
        _started = true;
        Begin();
        if (_onStart) _onStart();
        if (!IsActive()) return;
    }
    // An endless tween completes as a single loop. A yoyo of 4 loops ends on loop index 3, which
    // runs backwards, so it lands on the start value.
    int loops = _def.loops < 0 ? 1 : std::max(1, _def.loops);
    Apply(Shape(1.0f), loops - 1);
    _completedLoops = loops;
    Finish();
}

void Tween::Finish() {
    // Set before the callback, so Kill or Complete called from inside it does nothing.
    _state = State::Completed;
    if (_onComplete) {
        auto f = std::move(_onComplete);  // once
        _onComplete = nullptr;
        f();
    }
}

void Tween::Advance(double dt) {
    // A paused tween gathers no time, so it resumes where it stopped.
    if (_state != State::Waiting && _state != State::Running) return;
    if (!TargetAlive()) {
        _state = State::Killed;
        return;
    }
    auto self = shared_from_this();  // callbacks may drop every other reference
    _time += dt;
    double t = _time - _def.delay;
    // The tolerance lets a delay summed from many frame steps end on its intended frame even if
    // the sum falls a hair short.
    if (t + Time::kEpsilon < 0.0) return;
    if (!_started) {
        _started = true;
        _state = State::Running;
        Begin();
        if (_onStart) _onStart();
        if (_state != State::Running) return;
    }
    if (t < 0.0) t = 0.0;
    const double duration = _def.duration;
    const bool infinite = _def.loops < 0;
    const int loops = infinite ? 0 : std::max(1, _def.loops);
    // Nothing to divide by: the end value is written at once, and an endless tween writes it again
    // at each step.
    if (duration <= 0.0) {
        Apply(Shape(1.0f), loops > 0 ? loops - 1 : 0);
        if (_onUpdate) _onUpdate();
        if (_state == State::Running && !infinite) {
            _completedLoops = loops;
            Finish();
        }
        return;
    }
    // With duration 2 and 3 loops, t = 5 gives loop 2 at progress 0.5, and t = 6 gives loop 3,
    // which ends the tween on the last value of loop 2.
    int loop = static_cast<int>(std::floor((t + Time::kEpsilon) / duration));
    if (!infinite && loop >= loops) {
        Apply(Shape(1.0f), loops - 1);
        _completedLoops = loops;
        if (_onUpdate) _onUpdate();
        if (_state == State::Running) Finish();
        return;
    }
    double within = t - loop * duration;
    // The tolerance can round up into the next loop slightly early, which makes this a tiny
    // negative number.
    if (within < 0.0) within = 0.0;
    _completedLoops = loop;
    Apply(Shape(static_cast<float>(within / duration)), loop);
    if (_onUpdate) _onUpdate();
}

void TweenManager::Add(TweenPtr t) { _tweens.push_back({std::move(t), Time::FrameCount()}); }

void TweenManager::Step(double dt, int64_t frame) {
    _frame = frame;
    // Index loop: tweens made by callbacks during the step are appended and advance (by zero)
    // in this same step.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        // Held by value, because a callback that makes a tween can reallocate _tweens.
        TweenPtr t = _tweens[i].tween;
        t->Advance(_tweens[i].madeFrame == frame ? 0.0 : dt);
    }
    // Paused tweens still count as active and stay.
    std::erase_if(_tweens, [](const Entry& e) { return !e.tween->IsActive(); });
}

void TweenManager::KillAll() {
    for (auto& e : _tweens) e.tween->Kill();
    _tweens.clear();
}

}  // namespace Engine
