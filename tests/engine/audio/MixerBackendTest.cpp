// The SDL2_mixer output on SDL's dummy audio driver (no sound card): voices of one clip at many
// pitches play side by side from the one clip, each paused, resumed and halted on its own, and
// an ended voice's channel goes to the next without reviving it. How the voices sound is the
// streaming resampler's (ResamplerTest).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EnvVar.h"
#include "engine/audio/AudioBackend.h"

using namespace Engine;

namespace {

std::shared_ptr<const AudioClip> Tone(int seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->samples.resize(static_cast<size_t>(22050 * seconds));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>((i % 50) * 200 - 5000);
    return clip;
}

}  // namespace

TEST(MixerBackend, VoicesOfOneClipAtManyPitchesPlayAndStopEachOnItsOwn) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto backend = MakeMixerBackend({.channels = 8});
    if (!backend) GTEST_SKIP() << "no dummy audio device here";
    const auto clip = Tone(30);  // long enough to outlast the test
    std::vector<VoiceId> voices;
    for (int i = 0; i < 31; ++i) {  // every pitch a game sound takes, more voices than channels at first
        const VoiceId v = backend->Start(clip, 0.85f + 0.01f * static_cast<float>(i), i % 2 == 0, 0.5f);
        ASSERT_NE(v, 0u) << "voice " << i;
        voices.push_back(v);
    }
    backend->Update(0.0);
    for (VoiceId v : voices) EXPECT_TRUE(backend->IsAlive(v));
    backend->Pause(voices[3]);
    backend->Update(0.0);
    EXPECT_TRUE(backend->IsAlive(voices[3])) << "paused keeps its channel";
    backend->Resume(voices[3]);
    backend->Halt(voices[5]);
    backend->Update(0.0);
    EXPECT_FALSE(backend->IsAlive(voices[5]));
    EXPECT_TRUE(backend->IsAlive(voices[4]));
    EXPECT_TRUE(backend->IsAlive(voices[6]));
    // The freed channel goes to a new voice; the old id stays dead.
    const VoiceId next = backend->Start(clip, 1.0f, false, 1.0f);
    ASSERT_NE(next, 0u);
    backend->Update(0.0);
    EXPECT_TRUE(backend->IsAlive(next));
    EXPECT_FALSE(backend->IsAlive(voices[5]));
    backend->Halt(voices[5]);  // dead ids are ignored
    backend->Halt(12345);
    EXPECT_TRUE(backend->IsAlive(next));
    EXPECT_EQ(backend->Start(std::make_shared<AudioClip>(), 1.0f, false, 1.0f), 0u) << "an empty clip plays nothing";
}
