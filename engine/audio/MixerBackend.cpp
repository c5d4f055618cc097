// The SDL2_mixer output. Every clip is turned into a chunk at the device's rate and channel
// count by our own resampler, which is also how a pitched play sounds higher or lower: the mixer
// has no pitch control, so each pitch step gets its own resampled copy, cached while the budget
// allows. A voice owns one mixing channel; channels are reused by later voices, so a voice is
// alive only while its channel is busy, still holds its chunk and was last started for it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Resampler.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr int kMaxChannels = 256;

// A chunk over samples we own (Mix_QuickLoad_RAW does not copy them).
struct Chunk {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);  // halts any channel still on it
    }
    [[nodiscard]] size_t Bytes() const { return pcm.size() * sizeof(int16_t); }
};

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(const MixerBackendDef& def, int frequency, int channels)
        : _def(def), _frequency(frequency), _outChannels(channels) {
        _owners.assign(static_cast<size_t>(Mix_AllocateChannels(std::clamp(def.channels, 1, kMaxChannels))), 0);
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        _voices.clear();
        _cache.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string Name() const override { return "sdl_mixer"; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float gain) override {
        auto chunk = ChunkFor(*clip, pitch);
        if (!chunk) return 0;
        const int channel = FreeChannel();
        if (channel < 0) {
            Log::Warning("audio", "all ", _owners.size(), " mixing channels busy: \"", clip->name, "\" not played");
            return 0;
        }
        Mix_Volume(channel, ToMixerVolume(gain));
        if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) {
            Log::Warning("audio", "cannot play \"", clip->name, "\": ", Mix_GetError());
            return 0;
        }
        const VoiceId id = ++_lastId;
        _owners[static_cast<size_t>(channel)] = id;
        _voices[id] = Voice{channel, std::move(chunk)};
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
        if (const Voice* v = Live(id)) {
            Mix_HaltChannel(v->channel);
            _owners[static_cast<size_t>(v->channel)] = 0;
        }
        _voices.erase(id);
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
        // Voices that ended give their chunk back, so the cache may let it go.
        std::erase_if(_voices, [this](const auto& entry) { return !IsChannelOf(entry.first, entry.second); });
        TrimCache();
    }

private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<Chunk> chunk;
    };
    struct CacheEntry {
        std::shared_ptr<Chunk> chunk;
        uint64_t lastUse = 0;
    };

    static int ToMixerVolume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    [[nodiscard]] bool IsChannelOf(VoiceId id, const Voice& v) const {
        const auto ch = static_cast<size_t>(v.channel);
        return ch < _owners.size() && _owners[ch] == id && Mix_Playing(v.channel) != 0 &&
               Mix_GetChunk(v.channel) == v.chunk->chunk;
    }

    [[nodiscard]] const Voice* Live(VoiceId id) const {
        auto it = _voices.find(id);
        return it != _voices.end() && IsChannelOf(id, it->second) ? &it->second : nullptr;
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

    std::shared_ptr<Chunk> ChunkFor(const AudioClip& clip, float pitch) {
        const long cents = std::lround(pitch * 100.0f);
        const std::string key = clip.name + "@" + std::to_string(cents);
        if (auto it = _cache.find(key); it != _cache.end()) {
            it->second.lastUse = ++_useCounter;
            return it->second.chunk;
        }
        if (clip.Frames() == 0) {
            Log::Warning("audio", "clip \"", clip.name, "\" is empty");
            return nullptr;
        }
        auto chunk = std::make_shared<Chunk>();
        const double step = static_cast<double>(cents) / 100.0 * clip.sampleRate / _frequency;
        chunk->pcm = Resampler::ConvertChannels(Resampler::Resample(clip.samples, clip.channels, step), clip.channels,
                                                _outChannels);
        chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->pcm.data()), static_cast<Uint32>(chunk->Bytes()));
        if (!chunk->chunk) {
            Log::Warning("audio", "cannot make a chunk of \"", clip.name, "\": ", Mix_GetError());
            return nullptr;
        }
        _cacheBytes += chunk->Bytes();
        _cache[key] = CacheEntry{chunk, ++_useCounter};
        TrimCache();
        return chunk;
    }

    // Drops the least recently used copies that no voice holds until the cache fits its budget.
    void TrimCache() {
        while (_cacheBytes > _def.pitchedCacheBytes) {
            auto victim = _cache.end();
            for (auto it = _cache.begin(); it != _cache.end(); ++it) {
                if (it->second.chunk.use_count() > 1) continue;  // a voice plays it
                if (victim == _cache.end() || it->second.lastUse < victim->second.lastUse) victim = it;
            }
            if (victim == _cache.end()) return;
            _cacheBytes -= victim->second.chunk->Bytes();
            _cache.erase(victim);
        }
    }

    MixerBackendDef _def;
    int _frequency;
    int _outChannels;
    std::vector<VoiceId> _owners;  // per mixing channel: the voice last started on it
    std::unordered_map<VoiceId, Voice> _voices;
    std::unordered_map<std::string, CacheEntry> _cache;
    size_t _cacheBytes = 0;
    uint64_t _useCounter = 0;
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
