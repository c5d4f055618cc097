/*
 * Keeps one timing record per frame and reduces them to per-scene figures only when asked. The
 * member Summarise splits the records into a logic and a draw series for each scene and passes
 * each series to the file-local Summarise. Text prints the raw records followed by those figures,
 * and Write puts that text in a file.
 */
#include "engine/loop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Percentile sorts its own copy, so `values` stays in frame order and the maximum needs its own
// scan.
PhaseSummary Summarise(const std::vector<double>& values) {
    PhaseSummary s;
    s.p50 = FrameStats::Percentile(values, 50.0);
    s.p99 = FrameStats::Percentile(values, 99.0);
    s.max = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    return s;
}

std::string Ms(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

void FrameStats::Record(FrameTime time) { _frames.push_back(std::move(time)); }

double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // With 10 values, p = 50 gives rank 5 (index 4) and p = 99 gives ceil(9.9) = 10, the largest.
    // The clamp lifts p = 0 to rank 1, so subtracting 1 cannot wrap.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[i];
}

std::map<std::string, SceneSummary> FrameStats::Summarise(bool skipFirst) const {
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> times;
    const std::string* previous = nullptr;
    for (const FrameTime& f : _frames) {
        // For scenes A A B A, frames one, three and four count as first: returning to a scene
        // skips a frame again.
        const bool first = !previous || *previous != f.scene;
        previous = &f.scene;
        if (skipFirst && first) continue;
        // The entry is made only after the skip, so a scene with nothing but skipped frames is
        // absent from the result.
        auto& [logic, draw] = times[f.scene];
        logic.push_back(f.logicMs);
        draw.push_back(f.drawMs);
    }
    std::map<std::string, SceneSummary> out;
    for (const auto& [scene, t] : times) {
        out[scene] = {.frames = static_cast<int>(t.first.size()),
                      .logic = Engine::Summarise(t.first),
                      .draw = Engine::Summarise(t.second)};
    }
    return out;
}

std::string FrameStats::Text() const {
    std::string out = "# frame scene logic_ms draw_ms\n";
    for (const FrameTime& f : _frames) {
        out += std::to_string(f.frame) + ' ' + (f.scene.empty() ? "-" : f.scene) + ' ' + Ms(f.logicMs) + ' ' +
               Ms(f.drawMs) + '\n';
    }
    out += "# summary: scene phase frames p50 p99 max (ms)\n";
    for (const auto& [scene, s] : Summarise()) {
        const std::string name = scene.empty() ? "-" : scene;
        const std::string n = std::to_string(s.frames);
        out += name + " logic " + n + ' ' + Ms(s.logic.p50) + ' ' + Ms(s.logic.p99) + ' ' + Ms(s.logic.max) + '\n';
        out += name + " draw " + n + ' ' + Ms(s.draw.p50) + ' ' + Ms(s.draw.p99) + ' ' + Ms(s.draw.max) + '\n';
    }
    return out;
}

bool FrameStats::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Text();
    // A failed open also leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!file.flush()) {
        Log::Error("stats", "cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace Engine
