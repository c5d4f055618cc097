// Per-frame timings of the loop: how long each frame's logic and its draw took and how many draw
// calls the draw made, kept per scene, with the 50th and 99th percentiles and the worst frame of
// each scene.
//   FrameStats stats;
//   world.SetFrameStats(&stats);        // the world records every frame from now on
//   ...
//   stats.Write("frames.txt");          // one line per frame, then the summary
// Logic is the whole frame except the draw step; draw is the draw step, the end-of-frame
// routines (a capture draws there) and the present. Milliseconds of the steady clock.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {

struct FrameTime {
    int64_t frame = 0;
    std::string scene;
    double logicMs = 0.0;
    double drawMs = 0.0;
    int drawCalls = 0;  // what the frame's draw sent to the renderer (0: not drawn)
};

struct PhaseSummary {
    double p50 = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
};

struct SceneSummary {
    int frames = 0;
    PhaseSummary logic, draw;
    PhaseSummary calls;  // draw calls per frame
};

class FrameStats {
public:
    void Record(FrameTime time);
    void Clear() { _frames.clear(); }
    // Per scene, in scene-name order. `skipFirst` leaves out each scene's first frame after a
    // change of scene (the frame that builds it).
    [[nodiscard]] std::map<std::string, SceneSummary> Summarise(bool skipFirst = false) const;
    [[nodiscard]] const std::vector<FrameTime>& Frames() const { return _frames; }
    // "frame scene logic_ms draw_ms draw_calls" lines, then "# summary" and one line per scene and
    // phase (logic, draw, calls).
    [[nodiscard]] std::string Text() const;
    // False (logged) when the file cannot be written.
    bool Write(const std::string& path) const;

    // The nearest-rank percentile `p` (0..100) of `values`; 0 for none.
    [[nodiscard]] static double Percentile(std::vector<double> values, double p);

private:
    std::vector<FrameTime> _frames;
};

}  // namespace Engine
