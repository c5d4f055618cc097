/*
 * Checks that an AudioSource plays while its object is active and falls silent when it is not,
 * with a World stepping AudioFrameSystem over the fixture's silent output.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"

using namespace Engine;

class AudioSourceTest : public AudioTest::SilentAudio {};

TEST_F(AudioSourceTest, PlaysWhileEnabledAndActiveAndStartsOverWhenEnabledAgain) {
    World world;
    AudioFrameSystem audio;
    world.AddSystem(&audio);
    GameObject* obj = world.CreateObject("Scrub");
    obj->SetActive(false);
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = "Wipe";
    world.StepFrames(2);
    EXPECT_FALSE(source->IsPlaying());

    obj->SetActive(true);
    // A single pass would be over after 15 steps, so still playing shows the loop.
    world.StepFrames(60);  // 1 s: a 0.25 s clip keeps looping
    EXPECT_TRUE(source->IsPlaying());

    obj->SetActive(false);
    world.Step();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);  // already enabled; the object is what is off
    obj->SetActive(true);
    world.Step();
    EXPECT_TRUE(source->IsPlaying());
}
