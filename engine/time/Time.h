// Frame time, injected by the frame loop: a real clock in the window (capped at the target frame
// rate), a fixed step of exactly 1/60 s in tests and headless runs. Elapsed time is always
// frame count x step on the fixed clock, never a running float sum, so "after 5 s" lands on
// frame 300 exactly.
//   float dt = Time::DeltaTime();     // seconds since the previous frame
//   double t = Time::Now();           // seconds since the world started
#pragma once
#include <cstdint>

namespace Engine {

// Where a frame's time comes from. `Advance` is called once at the start of every frame.
class Clock {
public:
    virtual ~Clock() = default;
    // Returns the time of the new frame, seconds since the world started. Asked again for the
    // same frame (one the platform paused before it was played), it gives the same time.
    virtual double Advance(int64_t frame) = 0;
    // The app comes back from a pause: the wall time spent away does not count.
    virtual void Skip() {}
};

// time(frame) = frame / framesPerSecond: exact, with no accumulated rounding.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int framesPerSecond = 60) : _fps(framesPerSecond) {}
    double Advance(int64_t frame) override { return static_cast<double>(frame) / _fps; }
    [[nodiscard]] int FramesPerSecond() const { return _fps; }

private:
    int _fps;
};

// The wall clock (steady), for the window. The loop sleeps to honour the target frame rate; a
// long stall (a dragged window, a debugger) is clamped to a tenth of a second per frame.
class RealClock final : public Clock {
public:
    double Advance(int64_t frame) override;
    void Skip() override;

private:
    double _start = -1.0;
    double _last = 0.0;
    double _time = 0.0;
    int64_t _lastFrame = -1;
};

class Time {
public:
    // Seconds between the previous frame and this one (0 in the first frame).
    [[nodiscard]] static float DeltaTime() { return _deltaTime; }
    // Seconds since the world started, as of this frame.
    [[nodiscard]] static double Now() { return _now; }
    // Index of the current frame; the first frame is 0.
    [[nodiscard]] static int64_t FrameCount() { return _frameCount; }
    // A fixed step of 0.02 s that game code counts some waits in, one step a frame whatever the
    // frame's length (the rewarded-video wait: 5 s is 250 frames).
    static constexpr float fixedDeltaTime = 0.02f;
    // Frames per second the loop aims at in the window; -1 = as fast as possible.
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    [[nodiscard]] static int TargetFrameRate() { return _targetFrameRate; }

    // Frame loop only.
    static void BeginFrame(int64_t frame, double now) {
        _deltaTime = frame == 0 ? 0.0f : static_cast<float>(now - _now);
        _now = now;
        _frameCount = frame;
    }
    // The frame state, kept and put back around a frame the platform paused before it was played.
    struct FrameState {
        float deltaTime;
        double now;
        int64_t frameCount;
    };
    [[nodiscard]] static FrameState State() { return {_deltaTime, _now, _frameCount}; }
    static void SetState(const FrameState& s) {
        _deltaTime = s.deltaTime;
        _now = s.now;
        _frameCount = s.frameCount;
    }
    static void Reset() {
        _deltaTime = 0.0f;
        _now = 0.0;
        _frameCount = 0;
        _targetFrameRate = 60;
    }

    // Seconds comparisons on frame times allow for the last bits of rounding.
    static constexpr double kEpsilon = 1e-6;

private:
    static inline float _deltaTime = 0.0f;
    static inline double _now = 0.0;
    static inline int64_t _frameCount = 0;
    static inline int _targetFrameRate = 60;
};

}  // namespace Engine
