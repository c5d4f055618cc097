// Writes a session's pointer input as a script (`lumetta --record FILE`) that replays it exactly
// with --headless, the same seed and the same frame size: every frame of the session becomes one
// frame of the script (a `down`, `move`, `up` or `key`, or part of a `wait`), and the shots and
// dumps of a playing script are kept in their places, and the app's going away and coming back
// become `pause` and `resume`.
//   ScriptRecorder rec("bug.txt");
//   if (!rec.IsOpen()) ...             // the file cannot be written
//   world.AddSystem(&rec);             // after the platform: it reads each frame's Input state
//   ... frames ...
//   rec.Finish();                      // the trailing wait and `quit`
// Exact only on the fixed 1/60 s step, with one press, release or key a frame and the pointer as
// a finger (RuntimeDef::replayable). Every command line is flushed as it is written, so a session
// that crashes keeps its input up to the last event.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/loop/World.h"
#include "engine/math/Math.h"
#include "engine/platform/Script.h"

namespace Engine {

class ScriptRecorder final : public FrameSystem {
public:
    // `seed` and the frame size go into the file's header, as the replay's command line.
    ScriptRecorder(const std::string& path, uint64_t seed);
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    [[nodiscard]] bool IsOpen() const { return _file != nullptr; }

    // Frame loop (Input phase, after the platform): this frame's pointer state.
    void Input() override;
    // The app went away or came back: `pause` or `resume`; the steps in between are no frames.
    void Pause(bool paused) override;
    // A script's `shot` or `dump`, between frames; other commands are ignored (their input is
    // recorded frame by frame).
    void Instant(const ScriptCommand& command);
    // Writes the pending wait and `quit`, and closes the file. Runs once; the destructor calls it.
    void Finish();

    // The reference-frame point whose screen position, as ScriptPlayer::ToScreen makes it from a
    // script's X Y, is exactly `screen` (clamped to the script's coordinate range).
    struct Reference {
        double x, y;
    };
    [[nodiscard]] static Reference ReferenceFor(Vector2 screen);

private:
    void Line(const std::string& text);
    // The replay's command line, once, at the first frame or pause.
    void Header();
    void FlushWait();

    std::FILE* _file = nullptr;
    std::string _path;
    uint64_t _seed = 0;
    int64_t _waitFrames = 0;  // frames without an event since the last line
    bool _started = false;    // the header is written at the first frame (the frame size is known then)
    int _width = 0, _height = 0;
    bool _resizeNoted = false;
    Vector2 _last{};          // screen pixels: the pointer position the replay has at this point
};

}  // namespace Engine
