/*
 * Turns each frame's pointer and key state into script lines. Frames without an event only raise a
 * counter, and whatever writes the next line first flushes that counter as a wait, so each line
 * keeps its place in the session's time. Positions are converted back to reference coordinates
 * chosen to give the same screen pixels on replay. The open file handle is the shared state: while
 * it is null, nothing is written.
 */
#include "engine/platform/ScriptRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

// Wait lines divide frame counts by this, and the header text names the same 1/60 s step, so the
// two must change together.
constexpr int kFramesPerSecond = 60;
// A wait line covers at most an hour, far inside the script's range and exact in a float.
constexpr int64_t kMaxWaitFrames = 3600LL * kFramesPerSecond;

// Shortest text that reads back as the same double.
std::string Number(double v) {
    char buf[40];
    // 17 significant digits reproduce any finite double, so the loop ends on an exact text. %g
    // drops trailing zeros: 90 frames are written as 1.5, while a single frame, 1/60 s, needs all
    // 17 digits.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string At(ScriptRecorder::Reference ref) { return Number(ref.x) + " " + Number(ref.y); }

}  // namespace

ScriptRecorder::ScriptRecorder(const std::string& path, uint64_t seed) : _path(path), _seed(seed) {
    // Mode "w" empties an existing file at this path.
    _file = std::fopen(path.c_str(), "w");
    if (!_file) Log::Error("record", "cannot write the recording ", path);
}

ScriptRecorder::~ScriptRecorder() { Finish(); }

ScriptRecorder::Reference ScriptRecorder::ReferenceFor(Vector2 screen) {
    // The quotient in double is within a few parts in 1e16 of the pixel, far below a float's
    // step, so the player's product rounds back to the same float; the check keeps it honest.
    const double k = static_cast<double>(Screen::Width()) / static_cast<double>(Canvas::kReferenceWidth);
    auto axis = [k](float s) {
        const double lim = static_cast<double>(kScriptMaxCoordinate);
        double r = std::clamp(k > 0.0 ? static_cast<double>(s) / k : 0.0, -lim, lim);
        // Tries the quotient itself, then the next three doubles on either side. With no match, as
        // when the clamp moved the value, the clamped quotient is returned.
        for (double up = r, down = r, i = 0; i < 4; ++i) {
            if (static_cast<float>(up * k) == s) return up;
            if (static_cast<float>(down * k) == s) return down;
            up = std::nextafter(up, lim);
            down = std::nextafter(down, -lim);
        }
        return r;
    };
    return {axis(screen.x), axis(screen.y)};
}

void ScriptRecorder::Line(const std::string& text) {
    if (!_file) return;
    std::fputs(text.c_str(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

// Leaves the counter at zero, so a second call writes nothing. 216030 pending frames become "wait
// 3600" and "wait 0.5".
void ScriptRecorder::FlushWait() {
    while (_waitFrames > 0) {
        const int64_t frames = std::min(_waitFrames, kMaxWaitFrames);
        Line("wait " + Number(static_cast<double>(frames) / kFramesPerSecond));
        _waitFrames -= frames;
    }
}

void ScriptRecorder::Header() {
    if (_started) return;
    _started = true;
    _width = Screen::WindowWidth();
    _height = Screen::WindowHeight();
    const std::string size = std::to_string(_width) + "x" + std::to_string(_height);
    Line("# A session of lumetta " + std::string(Device::Version()) + ", recorded frame by frame on the 1/60 s step.");
    Line("# Replay it on a copy of the data folder as it was when the session began:");
    Line("#   lumetta --headless --size " + size + " --seed " + std::to_string(_seed) + " --script " + _path);
}

void ScriptRecorder::Input() {
    if (!_file) return;
    Header();
    // Header has to run first: it stores the size compared here. Only the first change is noted.
    if (!_resizeNoted && (Screen::WindowWidth() != _width || Screen::WindowHeight() != _height)) {
        _resizeNoted = true;
        FlushWait();
        const std::string size = std::to_string(Screen::WindowWidth()) + "x" + std::to_string(Screen::WindowHeight());
        Line("# the window became " + size + " here: a replay keeps the first size and may part from the session");
        Log::Warning("record", "the window was resized while recording; the replay keeps the first size");
    }

    const Vector2 screen = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp(), moved = !(screen == _last);
    // Keys a script line can name; the others (names with spaces) are noted, and the frame waits.
    std::vector<std::string> keys;
    for (const std::string& k : Input::KeysDown()) {
        if (!k.empty() && k.find_first_of(" \t#") == std::string::npos) {
            keys.push_back(k);
        } else {
            // The earlier frames go out before the note, so it stands at the right moment; this
            // frame is counted after it if nothing else happened.
            FlushWait();
            Line("# the key '" + k + "' was pressed here; a script cannot name it");
        }
    }
    if (!down && !up && !moved && keys.empty()) {
        ++_waitFrames;
        return;
    }
    // Must precede this frame's lines, or the input would replay too early.
    FlushWait();
    // One line a frame, except where nothing held the rest back (then the replay takes longer).
    size_t lines = keys.size();
    // Two keys plus a press and release in one frame make four lines, hence four replay frames.
    for (const std::string& k : keys) Line("key " + k);
    if (down || up || moved) {
        const Reference ref = ReferenceFor(screen);
        if (down && up) {
            Line("down " + At(ref));
            Line("up " + At(ref));
            ++lines;
        } else {
            // A press or release line carries the position, so a move in the same frame needs no
            // line of its own.
            Line((down ? "down " : up ? "up " : "move ") + At(ref));
        }
        ++lines;
    }
    if (lines > 1) Log::Warning("record", "one frame's input takes ", lines, " frames of the replay");
    // Idle frames return earlier with the pointer unmoved, so this stays the last position
    // written.
    _last = screen;
}

void ScriptRecorder::Pause(bool paused) {
    if (!_file) return;
    Header();
    // Frames before the switch must be replayed on their own side of it, since a paused wait
    // passes no game time.
    FlushWait();
    Line(paused ? "pause" : "resume");
}

void ScriptRecorder::Instant(const ScriptCommand& command) {
    if (command.kind != ScriptCommand::Kind::Shot && command.kind != ScriptCommand::Kind::Dump) return;
    FlushWait();
    Line((command.kind == ScriptCommand::Kind::Shot ? "shot " : "dump ") + command.name);
}

void ScriptRecorder::Finish() {
    if (!_file) return;
    FlushWait();
    Line("quit");
    std::fclose(_file);
    // The null handle turns later calls, including the destructor's, into no-ops.
    _file = nullptr;
}

}  // namespace Engine
