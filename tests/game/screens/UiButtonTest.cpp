// The pressable button: shrink and touch sound on press, back to full size on release, a click on
// release only over the button and when interactable.
#include "common/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameData.h"
#include "game/screens/UiButton.h"

using namespace Engine;

namespace {

class UiButtonTest : public UiFixture {
protected:
    void SetUp() override {
        Data::GameData::Open(dir.File("settings.db"));
        AudioSystem::Init({.output = AudioOutput::Silent});
        world.AddSystem(&audio);
        sound = world.CreateObject("SoundManager")->AddComponent<Core::SoundManager>();
        sound->soundInfos = Core::SoundManager::DefaultSoundInfos();
        button = ImageAt("Button", nullptr, on)->GetGameObject().AddComponent<UiPopup::UiButton>();
        button->onClick.Add("UiHome::OnPlayButton", [this] { ++clicks; });
        world.Step();
    }
    // The world holds a pointer to audio, and its components may still use sound and settings
    // while they shut down, so it goes before both services.
    void TearDown() override {
        world.Shutdown();
        AudioSystem::Shutdown();
        Data::GameData::Close();
    }
    // x stands for the whole size; z is checked apart, since it stays at 1.
    [[nodiscard]] float Scale() const { return button->GetTransform().LocalScale().x; }

    TempFolder dir;
    AudioFrameSystem audio;
    Core::SoundManager* sound = nullptr;
    UiPopup::UiButton* button = nullptr;
    int clicks = 0;
    // The button is placed at on; off is 540 further along y, outside it.
    const Vector2 on{540, 960}, off{540, 1500};
};

}  // namespace

TEST_F(UiButtonTest, PressShrinksOverATenthOfASecondWithTheTouchSoundAndReleaseClicksAtOnce) {
    Press(on);
    EXPECT_TRUE(sound->IsPlaying(Core::SFX::Touch));
    world.StepFrames(2);
    EXPECT_GT(Scale(), 0.8f);
    EXPECT_LT(Scale(), 1.0f);
    // 2 + 5 = 7 frames cover the whole shrink; after the first 2 it is still between full size and
    // 0.8.
    world.StepFrames(5);  // 0.1 s after the press
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().z, 1.0f);
    Release(on);
    EXPECT_EQ(clicks, 1);  // before the scale is back
    EXPECT_LT(Scale(), 1.0f);
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UiButtonTest, NoClickAfterSlidingOffOrWhenNotInteractableButTheFeedbackStays) {
    struct Row {
        const char* name;
        bool interactable;
        Vector2 releaseAt;
    };
    // Each row breaks one condition only: the first leaves the button interactable but releases
    // outside, the second releases on it while it is not interactable.
    for (const Row& row : {Row{"slide off", true, off}, Row{"not interactable", false, on}}) {
        SCOPED_TRACE(row.name);
        button->interactable = row.interactable;
        // The previous row's touch sound could still be playing and would make the check below
        // pass without this press.
        sound->StopSound(Core::SFX::Touch);
        clicks = 0;
        Press(on);
        EXPECT_TRUE(sound->IsPlaying(Core::SFX::Touch));
        world.StepFrames(6);
        EXPECT_FLOAT_EQ(Scale(), 0.8f);
        Move(row.releaseAt);
        Release(row.releaseAt);
        world.StepFrames(6);
        EXPECT_EQ(clicks, 0);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}
