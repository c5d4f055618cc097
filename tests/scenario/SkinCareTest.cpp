// The seven skin-care steps on the real play scene, with a simulated finger on the fixed 1/60 s
// step: the needle and the cream on the blemishes, the timed washing, the scratch-surface steps
// and their thresholds, the UI frame gate, and the comb step's store transaction.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "GameFixture.h"
#include "engine/fx/FrameAnimator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiQuery.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/characters/StartingLook.h"
#include "game/core/GameUtils.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/SkinCareHint.h"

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
    GameManager* OpenAt(int step, const std::string& hair = kHair) {
        GameWorld& g = Restart();
        GameData::SetCurrentStep(0, step);
        GameData::SetStep(0, step);
        GameData::SetCharacterPart(0, 4, hair);
        GameData::SetCharacterFirstTimePart(0, 4, hair);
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
    // The middle of the widest run of the surface picture's opaque pixels across its middle row.
    Vector3 OnThePicture() const {
        const Engine::ScratchMask& mask = gm->scratchMask->Mask();
        const int w = mask.Width(), h = mask.Height(), y = h / 2;
        int bestStart = 0, bestLength = 0;
        for (int x = 0, start = 0; x <= w; ++x) {
            const bool opaque = x < w && mask.CardAlpha()[static_cast<size_t>(y * w + x)] > 0;
            if (!opaque) {
                if (x - start > bestLength) bestStart = start, bestLength = x - start;
                start = x + 1;
            }
        }
        const float px = static_cast<float>(bestStart) + static_cast<float>(bestLength) * 0.5f;
        const float ppu = gm->scratchMask->Source()->PixelsPerUnit();
        return gm->scratchSprite->GetTransform().TransformPoint({(px - static_cast<float>(w) * 0.5f) / ppu, 0.0f, 0.0f});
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
            const float x = (static_cast<float>(k % 10) + 0.5f) / 100.0f - 0.05f,
                        y = 0.05f - (static_cast<float>(k / 10) + 0.5f) / 100.0f;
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

TEST_F(SkinCare, WashingEndsAfterFiveSecondsOfPressingSplitOverTwoPresses) {
    OpenAt(2);
    const Vector3 face = gm->scratchSprite->GetTransform().Position();
    Core::SoundManager* sound = Core::SoundManager::Instance();
    FaceDot* dot = gm->faceDots[0];

    Down(face);  // the press frame
    game->Frames(59);
    EXPECT_TRUE(gm->washingHand->IsEnabled());
    EXPECT_TRUE(sound->IsPlaying(Core::SFX::WashFace));
    game->Frames(60);
    Up();  // after 2 s of pressing
    const float foam = gm->scratchSprite->color.a;
    EXPECT_NEAR(foam, 119.0f / 300.0f, 1e-4f);  // a tween first advances the frame after it is made
    EXPECT_FLOAT_EQ(gm->dirtyFace->color.a, 1.0f - foam);
    EXPECT_FLOAT_EQ(dot->cream->color.a, 1.0f - foam);
    EXPECT_FALSE(gm->washingHand->IsEnabled());  // the hands stop, the sound pauses
    EXPECT_FALSE(sound->IsPlaying(Core::SFX::WashFace));

    game->Frames(60);  // lifted for 1 s: nothing moves on
    EXPECT_FLOAT_EQ(gm->scratchSprite->color.a, foam);
    Down(face);
    game->Frames(179);
    EXPECT_EQ(gm->Step(), 2);  // 5 s minus one frame of pressing
    EXPECT_TRUE(gm->washingHand->GetGameObject().ActiveSelf());
    game->Frames(1);
    EXPECT_EQ(gm->Step(), 3);  // exactly 5 s of pressing in all
    EXPECT_FLOAT_EQ(gm->scratchSprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(gm->dirtyFace->color.a, 0.0f);
    EXPECT_FLOAT_EQ(gm->soapHandProgress->size.x, GameManager::kSoapFullWidth);
    EXPECT_FALSE(gm->washingHand->GetGameObject().ActiveSelf());
    EXPECT_EQ(GameData::GetCurrentStep(0), 3);
    EXPECT_FALSE(gm->scratchMask->InputEnabled());
    Up();  // the release that follows makes the sponge usable
    EXPECT_TRUE(gm->scratchMask->InputEnabled());
}

TEST_F(SkinCare, PressesOnTheUiDoNothingAndAReleaseOverTheUiIsNotProcessed) {
    OpenAt(0);
    Engine::Canvas::UpdateAllLayouts();
    auto rect = Engine::UiQuery::ScreenRect(*gm->skinCare);
    ASSERT_TRUE(rect);
    const Engine::Vector2 panel = Engine::Canvas::ReferenceToScreen(rect->Center());

    Engine::Input::PushPress(panel);
    game->Frames(10);
    EXPECT_FALSE(gm->MouseDown());
    EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.0f);
    EXPECT_FLOAT_EQ(gm->skinCareIcon->GetTransform().LocalScale().x, 1.0f);
    const Vector3 aside = Aside();  // dragged from the panel onto the play area: still nothing
    game->Frames(10);
    EXPECT_FALSE(gm->MouseDown());
    EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.0f);
    Engine::Input::PushRelease(Screen(aside));
    game->Frames(1);

    Down(Aside());
    game->Frames(6);
    ASSERT_TRUE(gm->MouseDown());
    ASSERT_FLOAT_EQ(ToolScale(gm->needle), 0.75f);
    Engine::Input::PushMove(panel);
    game->Frames(1);
    Engine::Input::PushRelease(panel);  // lifted over the panel
    game->Frames(10);
    EXPECT_TRUE(gm->MouseDown());
    EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.75f);
    EXPECT_TRUE(gm->needle->check->IsEnabled());
    Down(Aside());
    Up();  // lifted over the face
    game->Frames(6);
    EXPECT_FALSE(gm->MouseDown());
    EXPECT_FLOAT_EQ(ToolScale(gm->needle), 0.0f);
    EXPECT_FALSE(gm->needle->check->IsEnabled());
}

TEST_F(SkinCare, ScratchStepsEndAtTheirThresholdsAtARelease) {
    struct Row {
        int step;
        int erasedPercent;
        bool ends;
    };
    const Row rows[] = {{3, 79, false}, {3, 80, true}, {4, 41, false}, {4, 40, true},
                        {5, 69, false}, {5, 70, true}, {6, 69, false}, {6, 70, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(r.step) + " at " + std::to_string(r.erasedPercent) + "%");
        OpenAt(r.step);
        ASSERT_TRUE(gm->scratchMask->InputEnabled());
        UseHundredPixelCard();
        if (r.step == 4) {  // the mask is painted on over a bare face
            gm->scratchMask->EraseAll();
            StampPixels(100 - r.erasedPercent);
        } else {
            StampPixels(r.erasedPercent);
        }
        ASSERT_FLOAT_EQ(gm->scratchMask->ErasedFraction(), static_cast<float>(r.erasedPercent) / 100.0f);
        Down(Aside());
        Up();
        switch (r.step) {
            case 3:
            case 5:
                EXPECT_EQ(NextShown(), r.ends);
                EXPECT_EQ(gm->scratchMask->IsFullyErased(), r.ends);
                EXPECT_EQ(gm->scratchMask->InputEnabled(), !r.ends);
                EXPECT_EQ(gm->Step(), r.step);
                break;
            case 4:
                EXPECT_EQ(gm->Step(), r.ends ? 5 : 4);
                EXPECT_EQ(gm->brush->GetGameObject().ActiveSelf(), !r.ends);
                EXPECT_EQ(gm->faceDots[0]->acneBorder->ActiveSelf(), !r.ends);
                break;
            case 6:
                EXPECT_EQ(gm->Step(), r.ends ? 7 : 6);
                EXPECT_EQ(GameData::GetCharacterPart(0, 4), r.ends ? "FH_NORMAL0_SAU" : kHair);
                break;
        }
    }
    // The sponge on the foam logs the wash.
    std::ifstream analytics(std::filesystem::path(dir) / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("\"V100_PLAY_001_2_WASH_COMPLETED\""), std::string::npos) << lines.str();
}

TEST_F(SkinCare, EachScratchStepPlaysToItsEndFromItsSetUp) {
    Core::SoundManager* sound = nullptr;
    for (int step = 3; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        OpenAt(step);
        sound = Core::SoundManager::Instance();
        // A stroke makes the step's sound; a finger that stands still stops it.
        const Vector3 from = OnThePicture();
        Down(from);
        Move(from + Vector3{0.3f, 0.0f, 0.0f});
        const bool washing = step == 4;
        EXPECT_EQ(sound->IsPlaying(Core::SFX::WashFace), washing);
        EXPECT_EQ(sound->audioSourceLoop->IsActiveAndEnabled(), !washing);
        game->Frames(1);
        EXPECT_FALSE(sound->IsPlaying(Core::SFX::WashFace));
        EXPECT_FALSE(sound->audioSourceLoop->IsActiveAndEnabled());
        Up();

        int presses = 0;
        auto ended = [&] { return step == 4 ? gm->Step() == 5 : step == 6 ? gm->Step() == 7 : NextShown(); };
        while (!ended() && presses < 6) {
            Scrub();
            ++presses;
        }
        EXPECT_TRUE(ended()) << "after " << presses << " scrubs, erased " << gm->scratchMask->ErasedFraction();
    }
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, 4), "FH_NORMAL0_SAU");
    EXPECT_EQ(gm->character->Skins()[4], "Toc/FH_NORMAL0_SAU");
}

// What a skin-care step shows: the panel with its icon, the tool that shows under the finger, and the
// scratch surface with its picture, place, fill, input, mode and brush.
struct StepPieces {
    bool panel = false;
    std::string icon;
    std::string tool;
    bool surface = false;
    std::string picture;
    Vector3 place{};
    float alpha = 0.0f;
    float erased = 0.0f;
    bool input = false;
    Engine::ScratchMode mode = Engine::ScratchMode::Erase;
    std::string brush;
};

// Pictures and tools by name: each scene load makes its own.
std::string NameOf(const Engine::SpritePtr& sprite) { return sprite ? sprite->Name() : "none"; }

TEST_F(SkinCare, ArrivingAtAStepAndResumingAtItShowTheSamePieces) {
    auto pieces = [this] {
        game->Frames(2);
        StepPieces p;
        p.panel = gm->skinCare->ActiveInHierarchy();
        if (p.panel) p.icon = NameOf(gm->skinCareIcon->sprite);
        p.surface = gm->scratchSprite->GetGameObject().ActiveInHierarchy();
        p.picture = NameOf(gm->scratchMask->Source());
        p.place = gm->scratchSprite->GetTransform().Position();
        p.alpha = gm->scratchSprite->color.a;
        p.erased = gm->scratchMask->ErasedFraction();
        p.input = gm->scratchMask->InputEnabled();
        p.mode = gm->scratchMask->Mode();
        p.brush = NameOf(gm->scratchMask->Brush());
        gm->ActiveItemSkinCare(true);
        game->Frames(10);
        for (MoveObjectWithMouse* tool : {gm->needle, gm->cream, gm->sponge, gm->brush, gm->comb}) {
            if (tool->GetGameObject().ActiveInHierarchy() && ToolScale(tool) > 0.0f) p.tool = tool->GetGameObject().Name();
        }
        return p;
    };
    // Each step arrived at the way play reaches it: the next button after the needle, the foam and
    // the mask; the cream's last dot; 5 s of washing; the mask painted on at a release.
    auto arrive = [&](int step) {
        OpenAt(step - 1);
        if (step == 3) {
            Down(gm->scratchSprite->GetTransform().Position());
            game->Frames(300);
            Up();
            return;
        }
        if (step == 4 || step == 5 || step == 6) {
            for (int presses = 0; presses < 6 && !NextShown() && gm->Step() < step; ++presses) Scrub();
        }
        if (gm->Step() < step) gm->OnSkinCareNextButton();
    };
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        arrive(step);
        ASSERT_EQ(gm->Step(), step);
        const StepPieces arrived = pieces();
        OpenAt(step);
        const StepPieces resumed = pieces();
        EXPECT_EQ(arrived.panel, resumed.panel);
        EXPECT_EQ(arrived.icon, resumed.icon);
        EXPECT_EQ(arrived.tool, resumed.tool);
        EXPECT_EQ(arrived.surface, resumed.surface);
        EXPECT_EQ(arrived.picture, resumed.picture);
        EXPECT_EQ(arrived.place, resumed.place);
        EXPECT_FLOAT_EQ(arrived.alpha, resumed.alpha);
        EXPECT_FLOAT_EQ(arrived.erased, resumed.erased);
        EXPECT_EQ(arrived.input, resumed.input);
        EXPECT_EQ(arrived.mode, resumed.mode);
        EXPECT_EQ(arrived.brush, resumed.brush);
    }
}

// The face mask is painted on the face, under the fringe: while it shows (steps 4 and 5, arrived at
// or resumed) the rig's fringe is drawn again over the surface, and the dirt on the hair over that.
TEST_F(SkinCare, TheMaskLiesUnderTheFringeAndTheHairsDirtOverIt) {
    auto overlay = [this] {
        auto* fringe = gm->fringeOverMask ? gm->fringeOverMask->GetComponent<Engine::SkeletonSlotOverlay>() : nullptr;
        EXPECT_NE(fringe, nullptr);
        return fringe;
    };
    for (int step = 0; step <= 7; ++step) {
        SCOPED_TRACE("resumed at step " + std::to_string(step));
        OpenAt(step);
        Engine::SkeletonSlotOverlay* fringe = overlay();
        ASSERT_NE(fringe, nullptr);
        EXPECT_EQ(fringe->GetGameObject().ActiveInHierarchy(), step == 4 || step == 5);
        EXPECT_EQ(fringe->rig.Get(), gm->character->Anim());
        EXPECT_EQ(fringe->slots, std::vector<std::string>{"hair_front"});
        EXPECT_GT(fringe->sortingOrder, gm->scratchSprite->sortingOrder);
        EXPECT_GT(gm->dirtyHair->sortingOrder, fringe->sortingOrder);
    }
    OpenAt(3);
    gm->OnSkinCareNextButton();
    game->Frames(2);
    EXPECT_TRUE(overlay()->GetGameObject().ActiveInHierarchy()) << "arrived at the mask";
    OpenAt(5);
    gm->OnSkinCareNextButton();
    game->Frames(2);
    EXPECT_FALSE(overlay()->GetGameObject().ActiveInHierarchy()) << "on to the comb";
}

TEST_F(SkinCare, TheCombedHairAndStepSevenLandTogether) {
    OpenAt(6);
    const std::string file = Engine::DataFolder::File("settings.db");
    int stepOnDisk = -1;
    std::string hairOnDisk;
    gm->onCombTransactionOpen = [&] {
        // What another reader of the file sees, i.e. what a kill at this moment would leave.
        auto other = Engine::SettingsStore::Open(file);
        ASSERT_TRUE(other);
        stepOnDisk = other->GetInt("Current_CharacterStep_0", -1);
        hairOnDisk = other->GetString("CharacterPart_0_4", "");
        EXPECT_EQ(GameData::GetCurrentStep(0), 7);  // the game already reads its own step change
    };
    UseHundredPixelCard();
    StampPixels(70);
    Down(Aside());
    Up();
    ASSERT_EQ(gm->Step(), 7);
    EXPECT_EQ(stepOnDisk, 6);
    EXPECT_EQ(hairOnDisk, kHair);
    auto after = Engine::SettingsStore::Open(file);
    EXPECT_EQ(after->GetInt("Current_CharacterStep_0", -1), 7);
    EXPECT_EQ(after->GetInt("CharacterStep_0", -1), 7);
    EXPECT_EQ(after->GetString("CharacterPart_0_4", ""), "FH_NORMAL0_SAU");
    EXPECT_EQ(after->GetString("CharacterFirstTimePart_0_4", ""), "FH_NORMAL0_SAU");

    // A rolled-back comb leaves step 6 with the dirty hair: resumed, its surface is ready to comb.
    {
        auto t = GameData::Transaction();
        GameData::SetCurrentStep(0, 6);
        GameData::SetCharacterPart(0, 4, kHair);
        t.Rollback();
    }
    EXPECT_EQ(GameData::GetCurrentStep(0), 7);
    OpenAt(6);
    EXPECT_TRUE(gm->scratchMask->InputEnabled());
    EXPECT_EQ(gm->scratchMask->Source(), gm->DirtyHair(kHair)->dirtyHair);
}

TEST_F(SkinCare, EveryStartingHairIsDirtyUntilCombed) {
    for (const auto& preset : Controller::StartingLook::kPresets) {
        SCOPED_TRACE(preset.hair);
        OpenAt(0, preset.hair);
        const Controller::DirtyHair* record = gm->DirtyHair(preset.hair);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(gm->dirtyHair->GetGameObject().ActiveSelf());
        EXPECT_EQ(gm->dirtyHair->sprite, record->dirtyHair);
        OpenAt(6, preset.hair);
        EXPECT_TRUE(gm->scratchMask->InputEnabled());
        EXPECT_EQ(gm->scratchMask->Source(), gm->DirtyHair(preset.hair)->dirtyHair);
    }
}

TEST_F(SkinCare, TheSpotsAndOverlaysRideOnTheHead) {
    OpenAt(0);
    Engine::GameObject* head = gm->character->GetGameObject().FindChild("Rig/Head");
    ASSERT_NE(head, nullptr);
    Engine::Skeleton* rig = gm->character->Anim()->GetSkeleton();
    rig->SetToSetupPose();
    rig->UpdateWorldTransform();
    const Engine::Vector2 bone = rig->FindBone("head")->world.Apply({0.0f, 0.0f});
    const Vector3 boneWorld = gm->character->Anim()->GetTransform().TransformPoint(
        {bone.x * gm->character->Anim()->unitsPerRigUnit, bone.y * gm->character->Anim()->unitsPerRigUnit, 0.0f});
    EXPECT_NEAR(head->GetTransform().Position().x, boneWorld.x, 1e-4f);
    EXPECT_NEAR(head->GetTransform().Position().y, boneWorld.y, 1e-4f);
    // The character moves (as the dressing steps move her): spots and dirt go with her.
    const Vector3 dot = gm->faceDots[0]->GetTransform().Position(), dirt = gm->dirtyFace->GetTransform().Position();
    Engine::Transform& t = gm->character->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vector3{0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(gm->faceDots[0]->GetTransform().Position().y, dot.y + 1.0f, 1e-4f);
    EXPECT_NEAR(gm->dirtyFace->GetTransform().Position().y, dirt.y + 1.0f, 1e-4f);
}

// The first-time hand of each care step: it shows on a fresh install once the finger has rested,
// hides while the finger is down and comes back, takes no pointer events (a press where it shows
// works the tool), and is gone once the step has been done, for good, across a restart.
TEST_F(SkinCare, EachStepHintsItsGestureUntilItsFirstSuccess) {
    using Controller::SkinCareHint;
    // Rested long enough for the hand to show, and for a tap to be in its pressing phase.
    const int rest = static_cast<int>((SkinCareHint::kIdleDelay + SkinCareHint::kTapCycle / 2.0f) * 60.0f);
    auto hintOf = [&] { return game->world->FindObjectOfType<SkinCareHint>(); };
    // Reaches the step's goal as a player does (the scratch steps on a 10 x 10 card).
    auto succeed = [&](int step) {
        const int n = gm->FaceDotLength();
        switch (step) {
            case 0:
            case 1:
                for (int i = 0; i < (step == 0 ? n : n - 1); ++i) {
                    Down(FingerFor(step == 0 ? gm->needle : gm->cream, gm->faceDots[static_cast<size_t>(i)]->GetTransform().Position()));
                    game->Frames(70);
                    Up();
                }
                break;
            case 2:
                Down(gm->scratchSprite->GetTransform().Position());
                game->Frames(302);
                Up();
                break;
            default:
                UseHundredPixelCard();
                if (step == 4) gm->scratchMask->EraseAll();
                StampPixels(step == 3 ? 80 : step == 4 ? 60 : 70);
                Down(Aside());
                Up();
                break;
        }
    };
    for (int step = 0; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        OpenAt(step);
        SkinCareHint* hint = hintOf();
        ASSERT_NE(hint, nullptr);
        game->Frames(rest);
        ASSERT_TRUE(hint->IsShowing());
        // The first press lands where the hand shows: nothing of the UI is there, the press works
        // the step, and the hand goes at once.
        const Vector3 finger = hint->Finger();
        Move(finger);
        EXPECT_FALSE(Core::GameUtils::IsPointerOverUIElement());
        Down(finger);
        EXPECT_FALSE(hint->IsShowing());
        game->Frames(rest);
        EXPECT_FALSE(hint->IsShowing());  // not while the finger stays down
        MoveObjectWithMouse* tools[] = {gm->needle, gm->cream, nullptr, gm->sponge, gm->brush, gm->sponge, gm->comb};
        if (MoveObjectWithMouse* tool = tools[step]) {
            EXPECT_GT(ToolScale(tool), 0.5f);
        }
        if (step == 2) {
            EXPECT_GT(gm->scratchSprite->color.a, 0.0f);  // the foam builds up
        }
        if (step == 0) {
            EXPECT_TRUE(gm->faceDots[0]->FillCompleted);  // the hand pointed the needle at the first spot
        }
        Up();
        game->Frames(rest);
        EXPECT_EQ(hint->IsShowing(), step != 0 || gm->FaceDotLength() > 1) << "back once the finger rests";
        EXPECT_FALSE(GameData::GetSkinCareHintDone(step));

        succeed(step);
        EXPECT_TRUE(GameData::GetSkinCareHintDone(step));
        game->Frames(rest);
        if (gm->Step() == step) {
            EXPECT_FALSE(hint->IsShowing());  // the steps that wait for the button
        }
    }
    for (int step = 0; step <= 6; ++step) {
        SCOPED_TRACE("after a restart, step " + std::to_string(step));
        OpenAt(step);
        game->Frames(rest);
        EXPECT_FALSE(hintOf()->IsShowing());
    }
}
