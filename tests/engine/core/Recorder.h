// A component that writes its hooks into a shared log, for lifecycle-order tests.
#pragma once
#include <string>
#include <vector>

#include "engine/loop/World.h"

struct HookLog {
    std::vector<std::string> lines;
    // Puts a space only between entries, so an empty log gives "" and two lines give "A.Pause
    // B.Pause".
    std::string Joined() const {
        std::string s;
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public Engine::Component {
public:
    // The log is held by reference and must outlive the recorder, whose hooks write to it up to
    // OnDestroy. Update stays silent unless asked for, as it would otherwise add a line every
    // frame.
    Recorder(HookLog& log, std::string id, bool logUpdates = false) : _log(log), _id(std::move(id)), _updates(logUpdates) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { if (_updates) Add("Update"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationQuit() override { Add("Quit"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }

private:
    void Add(const char* hook) { _log.lines.push_back(_id + "." + hook); }
    HookLog& _log;
    std::string _id;
    bool _updates;
};
