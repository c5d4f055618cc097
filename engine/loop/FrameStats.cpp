/*
 * Collects one record per frame and turns the list into percentiles and a text report. Record
 * appends, Summarise groups the frames by scene and reduces each series to p50, p99 and the
 * maximum, and Text prints the raw frames followed by that summary, which Write saves to disk.
 * Nothing is cached: a summary is worked out afresh from the stored frames.
 */
#include "engine/loop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/log/Log.h"

namespace Engine {
namespace {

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

std::string Count(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

}  // namespace

void FrameStats::Record(FrameTime time) { _frames.push_back(std::move(time)); }

// `values` is a copy, so sorting it leaves the caller's series in order. With 10 values, p = 99
// gives ceil(9.9) = rank 10, index 9, and p = 50 gives index 4; the clamp lifts p = 0 to rank 1,
// the smallest value.
double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[i];
}

std::map<std::string, SceneSummary> FrameStats::Summarise(bool skipFirst) const {
    struct Series {
        std::vector<double> logic, draw, calls;
    };
    std::map<std::string, Series> times;
    const std::string* previous = nullptr;
    for (const FrameTime& f : _frames) {
        // A scene counts as new whenever the frame before had another name, so with skipFirst the
        // run A A B A keeps one frame of A and leaves B out of the result.
        const bool first = !previous || *previous != f.scene;
        previous = &f.scene;
        if (skipFirst && first) continue;
        Series& s = times[f.scene];
        s.logic.push_back(f.logicMs);
        s.draw.push_back(f.drawMs);
        s.calls.push_back(f.drawCalls);
    }
    std::map<std::string, SceneSummary> out;
    for (const auto& [scene, t] : times) {
        // Engine:: is needed here: plain Summarise would find this member function and not the
        // helper above.
        out[scene] = {.frames = static_cast<int>(t.logic.size()),
                      .logic = Engine::Summarise(t.logic),
                      .draw = Engine::Summarise(t.draw),
                      .calls = Engine::Summarise(t.calls)};
    }
    return out;
}

std::string FrameStats::Text() const {
    std::string out = "# frame scene logic_ms draw_ms draw_calls\n";
    for (const FrameTime& f : _frames) {
        out += std::to_string(f.frame) + ' ' + (f.scene.empty() ? "-" : f.scene) + ' ' + Ms(f.logicMs) + ' ' +
               Ms(f.drawMs) + ' ' + std::to_string(f.drawCalls) + '\n';
    }
    out += "# summary: scene phase frames p50 p99 max (ms; draw calls per frame for calls)\n";
    for (const auto& [scene, s] : Summarise()) {
        const std::string name = scene.empty() ? "-" : scene;
        const std::string n = std::to_string(s.frames);
        out += name + " logic " + n + ' ' + Ms(s.logic.p50) + ' ' + Ms(s.logic.p99) + ' ' + Ms(s.logic.max) + '\n';
        out += name + " draw " + n + ' ' + Ms(s.draw.p50) + ' ' + Ms(s.draw.p99) + ' ' + Ms(s.draw.max) + '\n';
        out += name + " calls " + n + ' ' + Count(s.calls.p50) + ' ' + Count(s.calls.p99) + ' ' + Count(s.calls.max) + '\n';
    }
    return out;
}

bool FrameStats::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Text();
    // Flushing here brings a failed open or write to light while it can still be reported; the
    // destructor would hide it.
    if (!file.flush()) {
        Log::Error("stats", "cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace Engine
