// The seven skin-care steps on the real play scene, with a simulated finger on the fixed 1/60 s
// step: the needle and the cream on the blemishes, the timed washing, the scratch-surface steps
// and their thresholds, the UI frame gate, and the comb step's store transaction.
#include <memory>
#include <vector>

#include "GameFixture.h"
#include "engine/fx/FrameAnimator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/GameUtils.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"

using Controller::FaceDot;
using Controller::GameManager;
using Controller::MoveObjectWithMouse;
using Data::GameData;
using Engine::Vector3;

namespace {

constexpr const char* kHair = "FH_NORMAL0_TRUOC";

// Counts the vibration pulses (one per blemish worked on).
std::vector<int64_t>& Pulses() {
    static std::vector<int64_t> pulses;
    return pulses;
}

// A square of opaque white pixels.
std::shared_ptr<Engine::Texture> OpaqueTexture(int side) {
    Engine::Image pixels;
    pixels.width = pixels.height = side;
    pixels.channels = 4;
    pixels.pixels.assign(static_cast<size_t>(side * side * 4), 255);
    return std::make_shared<Engine::Texture>(pixels);
}

class SkinCare : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        Pulses().clear();
        Core::VibrationController::deviceVibrate = [](int64_t ms) { Pulses().push_back(ms); };
    }
    void TearDown() override {
        Core::VibrationController::deviceVibrate = nullptr;
        ScenarioTest::TearDown();
    }

    // A restarted app with the character stored at `step` (her starting hair dirty), in the play
    // scene once it has resumed.
    GameManager* OpenAt(int step) {
        GameWorld& g = Restart();
        GameData::SetCurrentStep(0, step);
        GameData::SetStep(0, step);
        GameData::SetCharacterPart(0, 4, kHair);
        GameData::SetCharacterFirstTimePart(0, 4, kHair);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(2);
        gm = GameManager::Instance();
        return gm;
    }

    // The finger, in world units of the play camera.
    Engine::Vector2 Screen(Vector3 w) const { return gm->cam->WorldToScreenPoint(w); }
    void Down(Vector3 w) {
        _at = w;
        Engine::Input::PushPress(Screen(w));
        game->Frames(1);
    }
    void Move(Vector3 w) {
        _at = w;
        Engine::Input::PushMove(Screen(w));
        game->Frames(1);
    }
    void Up() {
        Engine::Input::PushRelease(Screen(_at));
        game->Frames(1);
    }
    // Where the finger goes for a tool's tip to touch `target`.
    static Vector3 FingerFor(MoveObjectWithMouse* tool, Vector3 target) {
        return target - MoveObjectWithMouse::kFingerOffset - tool->check->GetTransform().LocalPosition() * 0.75f;
    }
    // A point of the play area away from the face and from any UI element.
    Vector3 Aside() {
        Vector3 p{3.6f, 3.0f, 0.0f};
        Engine::Input::PushMove(Screen(p));
        game->Frames(1);
        EXPECT_FALSE(Core::GameUtils::IsPointerOverUIElement());
        return p;
    }
    // Zigzags the finger over the surface's bounds in one press, then lifts it.
    void Scrub(float rowStep = 0.3f) {
        Engine::Rect r = gm->scratchSprite->WorldBounds();
        Down({r.x, r.y, 0.0f});
        bool right = true;
        for (float y = r.y; y <= r.y + r.height; y += rowStep) {
            for (int i = 0; i <= 20; ++i) {
                float t = static_cast<float>(i) / 20.0f;
                Move({r.x + r.width * (right ? t : 1.0f - t), y, 0.0f});
            }
            right = !right;
        }
        Up();
    }
    [[nodiscard]] float ToolScale(MoveObjectWithMouse* tool) const { return tool->GetTransform().LocalScale().x; }
    [[nodiscard]] bool NextShown() const { return gm->skinCareNextButton->ActiveInHierarchy(); }

    // A 10 x 10 card on the surface's place with a one-pixel brush, so that strokes set the erased
    // fraction in exact hundredths.
    void UseHundredPixelCard() {
        gm->scratchSprite->sprite = Engine::Sprite::Create(OpaqueTexture(10), {});
        const float cardScale = gm->scratchSprite->GetTransform().LossyScale().x;
        gm->scratchMask->SetBrush(Engine::Sprite::Create(OpaqueTexture(1), {.pixelsPerUnit = 100.0f / cardScale}));
    }
    // Stamps the first n pixels of the 10 x 10 card (row by row).
    void StampPixels(int n) {
        Engine::Transform& card = gm->scratchSprite->GetTransform();
        for (int k = 0; k < n; ++k) {
            const float x = (k % 10 + 0.5f) / 100.0f - 0.05f, y = 0.05f - (k / 10 + 0.5f) / 100.0f;
            gm->scratchMask->StrokeAtWorld(card.TransformPoint({x, y, 0.0f}));
            gm->scratchMask->EndStroke();
        }
    }

    GameManager* gm = nullptr;

private:
    Vector3 _at{};
};

}  // namespace

TEST_F(SkinCare, NeedlePopsAllDotsCreamNeedsOneFewer) {
    OpenAt(0);
    const int n = gm->FaceDotLength();
    ASSERT_GE(n, 2);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("dot " + std::to_string(i));
        FaceDot* dot = gm->faceDots[static_cast<size_t>(i)];
        ASSERT_TRUE(dot->circle->ActiveSelf());
        Down(FingerFor(gm->needle, dot->GetTransform().Position()));
        game->Frames(8);  // the needle grows (0.1 s), its tip reaches the dot
        EXPECT_TRUE(gm->LockDrag);
        EXPECT_FALSE(dot->circle->ActiveSelf());
        game->Frames(60);
        EXPECT_TRUE(dot->FillCompleted);
        EXPECT_FALSE(dot->acne->ActiveSelf());
        EXPECT_FALSE(gm->LockDrag);
        EXPECT_EQ(NextShown(), i == n - 1);
        Up();
    }
    EXPECT_EQ(Pulses(), std::vector<int64_t>(static_cast<size_t>(n), 25));
    EXPECT_TRUE(gm->StepCompleted());
    EXPECT_FALSE(gm->Needle()->ActiveSelf());
    EXPECT_EQ(gm->Step(), 0);  // the needle step waits for the button
    ASSERT_TRUE(game->Click("OnSkinCareNextButton"));
    ASSERT_EQ(gm->Step(), 1);
    EXPECT_FALSE(gm->faceDots.back()->circle->ActiveSelf());  // the last dot takes no cream

    Pulses().clear();
    for (int i = 0; i < n - 1; ++i) {
        SCOPED_TRACE("cream on dot " + std::to_string(i));
        FaceDot* dot = gm->faceDots[static_cast<size_t>(i)];
        Down(FingerFor(gm->cream, dot->GetTransform().Position()));
        game->Frames(8);
        EXPECT_TRUE(gm->LockDrag);
        game->Frames(60);
        EXPECT_TRUE(dot->ScaleCompleted);
        EXPECT_EQ(dot->cream->GetTransform().LocalScale(), Vector3::One());
        Up();
    }
    EXPECT_EQ(Pulses().size(), static_cast<size_t>(n - 1));
    EXPECT_EQ(gm->Step(), 2);  // the cream step moves on by itself
    EXPECT_FALSE(gm->Cream()->ActiveSelf());
    EXPECT_TRUE(gm->washingHand->GetGameObject().ActiveSelf());
}

TEST_F(SkinCare, LiftingDuringABlemishShrinksTheToolWhenItsAnimationEnds) {
    OpenAt(0);
    FaceDot* dot = gm->faceDots[0];
    Down(FingerFor(gm->needle, dot->GetTransform().Position()));
    game->Frames(8);
    ASSERT_TRUE(gm->LockDrag);
    Up();
    EXPECT_FALSE(gm->MouseDown());
    int frames = 0;
    while (!dot->FillCompleted && frames < 120) {
        EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.75f) << "frame " << frames;  // the release left it out
        game->Frames(1);
        ++frames;
    }
    ASSERT_TRUE(dot->FillCompleted);
    EXPECT_FALSE(gm->LockDrag);
    game->Frames(6);  // the 0.1 s shrink that the end of the pop started
    EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.0f);
}
