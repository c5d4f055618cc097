// The SDL2_mixer output. Each clip is kept once, as its file has it (the music too), shared by
// every voice that plays it: a voice reads it at the device's rate and at its pitch block by block
// on the audio thread (the mixer has no pitch control), through an effect on a mixing channel that
// plays a shared stretch of silence over and over. Nothing is converted ahead or copied per pitch.
// A voice owns one mixing channel; channels are reused by later voices, so a voice is alive only
// while its channel is busy, was last started for it and its clip has not run out.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Resampler.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr int kMaxChannels = 256;

// What the audio thread reads for one voice. Made before its channel starts and freed after the
// channel is halted (which takes the effect off it), so the audio thread never sees it half made.
struct VoiceStream {
    std::shared_ptr<const AudioClip> clip;  // keeps the samples alive while they are read
    Resampler::Stream stream;
    size_t outChannels;
    std::atomic<bool> ended{false};  // a one-shot read to its end (set by the audio thread)

    VoiceStream(std::shared_ptr<const AudioClip> c, double step, bool loop, int channels)
        : clip(std::move(c)), stream(clip->samples, clip->channels, step, loop, channels),
          outChannels(static_cast<size_t>(channels)) {}
};

// The channel effect: the voice's frames in place of the silence the channel plays.
void ReadVoice(int, void* stream, int bytes, void* data) {
    auto* voice = static_cast<VoiceStream*>(data);
    voice->stream.Read(static_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (sizeof(int16_t) * voice->outChannels));
    if (voice->stream.Ended()) voice->ended.store(true, std::memory_order_release);
}

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(const MixerBackendDef& def, int frequency, int channels) : _frequency(frequency), _outChannels(channels) {
        _owners.assign(static_cast<size_t>(Mix_AllocateChannels(std::clamp(def.channels, 1, kMaxChannels))), 0);
        // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in SDL's
        // first millisecond (tick 0) would not hold: let that millisecond pass (it is at most one).
        while (SDL_GetTicks() == 0) {
        }
        // A quarter of a second of silence, looped by every voice's channel.
        _silence.assign(static_cast<size_t>(frequency / 4) * static_cast<size_t>(channels), 0);
        _silenceChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_silence.data()),
                                          static_cast<Uint32>(_silence.size() * sizeof(int16_t)));
        if (!_silenceChunk) Log::Warning("audio", "cannot make the mixer's silent chunk: ", Mix_GetError());
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        _voices.clear();
        if (_silenceChunk) Mix_FreeChunk(_silenceChunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string Name() const override { return "sdl_mixer"; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float gain) override {
        if (!_silenceChunk) return 0;
        if (!clip || clip->Frames() == 0 || clip->sampleRate <= 0 || (clip->channels != 1 && clip->channels != 2)) {
            Log::Warning("audio", "clip \"", clip ? clip->name : std::string(), "\" is empty");
            return 0;
        }
        const int channel = FreeChannel();
        if (channel < 0) {
            Log::Warning("audio", "all ", _owners.size(), " mixing channels busy: \"", clip->name, "\" not played");
            return 0;
        }
        const long cents = std::lround(pitch * 100.0f);
        const double step = static_cast<double>(cents) / 100.0 * clip->sampleRate / _frequency;
        auto stream = std::make_unique<VoiceStream>(clip, step, loop, _outChannels);
        Mix_Volume(channel, ToMixerVolume(gain));
        // The idle channel gets the effect before it starts (it keeps it until it is halted), so
        // its first block is already the voice's.
        if (Mix_RegisterEffect(channel, ReadVoice, nullptr, stream.get()) == 0 ||
            Mix_PlayChannel(channel, _silenceChunk, -1) < 0) {
            Log::Warning("audio", "cannot play \"", clip->name, "\": ", Mix_GetError());
            Mix_UnregisterAllEffects(channel);
            return 0;
        }
        const VoiceId id = ++_lastId;
        _owners[static_cast<size_t>(channel)] = id;
        _voices[id] = Voice{channel, std::move(stream)};
        if (_suspended) {
            Mix_Pause(channel);  // it starts with the return
            _held.push_back(id);
        }
        return id;
    }

    void SetGain(VoiceId id, float gain) override {
        if (const Voice* v = Live(id)) Mix_Volume(v->channel, ToMixerVolume(gain));
    }

    // While suspended, pausing and resuming change what the return resumes.
    void Pause(VoiceId id) override {
        std::erase(_held, id);
        if (const Voice* v = Live(id)) Mix_Pause(v->channel);
    }

    void Resume(VoiceId id) override {
        const Voice* v = Live(id);
        if (!v) return;
        if (!_suspended) {
            Mix_Resume(v->channel);
        } else if (std::find(_held.begin(), _held.end(), id) == _held.end()) {
            _held.push_back(id);
        }
    }

    void Halt(VoiceId id) override {
        auto it = _voices.find(id);
        if (it == _voices.end()) return;
        HaltVoice(id, it->second);
        _voices.erase(it);
    }

    [[nodiscard]] bool IsAlive(VoiceId id) const override { return Live(id) != nullptr; }

    // Every sounding channel is paused where it is and resumed at the return; channels paused
    // before stay paused. (This mixer has no pause of the whole device.)
    void SetSuspended(bool suspended) override {
        if (suspended == _suspended) return;
        _suspended = suspended;
        if (suspended) {
            for (const auto& [id, v] : _voices) {
                if (IsChannelOf(id, v) && Mix_Paused(v.channel) == 0) {
                    Mix_Pause(v.channel);
                    _held.push_back(id);
                }
            }
            return;
        }
        for (VoiceId id : _held) {
            if (const Voice* v = Live(id)) Mix_Resume(v->channel);
        }
        _held.clear();
    }

    void Update(double) override {
        // Voices that ran out, or lost their channel, give it back.
        for (auto it = _voices.begin(); it != _voices.end();) {
            if (IsChannelOf(it->first, it->second)) {
                ++it;
                continue;
            }
            HaltVoice(it->first, it->second);
            it = _voices.erase(it);
        }
    }

private:
    struct Voice {
        int channel = -1;
        std::unique_ptr<VoiceStream> stream;
    };

    static int ToMixerVolume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    [[nodiscard]] bool Owns(VoiceId id, const Voice& v) const {
        const auto ch = static_cast<size_t>(v.channel);
        return ch < _owners.size() && _owners[ch] == id;
    }

    [[nodiscard]] bool IsChannelOf(VoiceId id, const Voice& v) const {
        return Owns(id, v) && Mix_Playing(v.channel) != 0 && Mix_GetChunk(v.channel) == _silenceChunk &&
               !v.stream->ended.load(std::memory_order_acquire);
    }

    [[nodiscard]] const Voice* Live(VoiceId id) const {
        auto it = _voices.find(id);
        return it != _voices.end() && IsChannelOf(id, it->second) ? &it->second : nullptr;
    }

    // Stops the voice's channel if it still has it: its effect comes off before the stream goes.
    void HaltVoice(VoiceId id, const Voice& v) {
        if (!Owns(id, v)) return;
        Mix_HaltChannel(v.channel);
        _owners[static_cast<size_t>(v.channel)] = 0;
    }

    // A channel neither sounding nor paused (the mixer counts paused channels as playing, so a
    // paused voice keeps its channel). All busy: allocate more, up to kMaxChannels.
    int FreeChannel() {
        for (size_t i = 0; i < _owners.size(); ++i) {
            if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
        }
        if (_owners.size() >= kMaxChannels) return -1;
        const size_t first = _owners.size();
        const int wanted = static_cast<int>(std::min<size_t>(first * 2, kMaxChannels));
        _owners.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)), 0);
        return first < _owners.size() ? static_cast<int>(first) : -1;
    }

    int _frequency;
    int _outChannels;
    std::vector<int16_t> _silence;
    Mix_Chunk* _silenceChunk = nullptr;
    std::vector<VoiceId> _owners;  // per mixing channel: the voice last started on it
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _lastId = 0;
    bool _suspended = false;
    std::vector<VoiceId> _held;  // voices paused by the suspension, resumed at the return
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerBackend(const MixerBackendDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio", "SDL audio unavailable: ", SDL_GetError());
        return nullptr;
    }
    // The mixer may pick another rate; the format and the stereo layout are converted by SDL.
    if (Mix_OpenAudioDevice(def.frequency, AUDIO_S16SYS, 2, def.chunkFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Log::Info("audio", "cannot open an audio device (driver ",
                  SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none", "): ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || (channels != 1 && channels != 2) || frequency <= 0) {
        Log::Info("audio", "unexpected mixer format ", format, " x", channels, " at ", frequency, " Hz");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::Info("audio", "SDL_mixer on driver ", SDL_GetCurrentAudioDriver(), " at ", frequency, " Hz, ", channels,
              " channels");
    return std::make_unique<MixerBackend>(def, frequency, channels);
}

}  // namespace Engine
