// The backend of headless runs and tests: voices end when the injected time passes the clip's
// length at their pitch; nothing is ever sent to a device.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string Name() const override { return "silent"; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float) override {
        Voice v;
        v.loop = loop;
        v.remaining = clip->DurationSeconds() / pitch;
        v.end = _now + v.remaining;
        const VoiceId id = ++_lastId;
        _voices.emplace(id, v);
        return id;
    }

    void SetGain(VoiceId, float) override {}

    void Pause(VoiceId id) override {
        auto it = _voices.find(id);
        if (it == _voices.end() || it->second.paused) return;
        it->second.paused = true;
        it->second.remaining = it->second.end - _now;
    }

    void Resume(VoiceId id) override {
        auto it = _voices.find(id);
        if (it == _voices.end() || !it->second.paused) return;
        it->second.paused = false;
        it->second.end = _now + it->second.remaining;
    }

    void Halt(VoiceId id) override { _voices.erase(id); }

    [[nodiscard]] bool IsAlive(VoiceId id) const override { return _voices.contains(id); }

    // Audio time does not move while the app is away, so the voices hold by themselves.
    void SetSuspended(bool) override {}

    void Update(double audioSeconds) override {
        _now = audioSeconds;
        std::erase_if(_voices, [this](const auto& entry) {
            const Voice& v = entry.second;
            return !v.loop && !v.paused && _now >= v.end - Time::kEpsilon;
        });
    }

private:
    struct Voice {
        bool loop = false;
        bool paused = false;
        double end = 0.0;        // audio time at which a one-shot ends (while not paused)
        double remaining = 0.0;  // seconds left, kept while paused
    };

    double _now = 0.0;
    VoiceId _lastId = 0;
    std::unordered_map<VoiceId, Voice> _voices;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace Engine
