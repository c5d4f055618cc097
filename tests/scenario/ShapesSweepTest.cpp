// Every screen of the game on every phone shape: a fresh install played to each screen (the
// consent form over the loading overlay, home, its popups, the video screens, each skin-care step,
// dressing steps with their popups, the step-complete panel, the background step, each stage of
// the completion popup with the camera frame landing, the gallery and its enlarged photo) on tall
// phones, a tablet and a wide window, each with the cut-outs of such a device in its device.json,
// and on two of the developer aid's simulated phones. At every screen the dump must show:
//   - every control a finger can reach lies inside the visible frame and its safe area, and so
//     does every text (the part of it its list shows); a veil over the whole screen that takes a
//     tap anywhere only inside the frame;
//   - nothing drawn above a control overlaps it, but its own pieces and the pieces it lies on;
//   - the doll's head (and, where she is shown whole, her feet) inside the frame;
//   - the camera frame off the screen while it waits and once it has left.
// Each shape is played in English and in Vietnamese. With LUMETTA_SWEEP_SHOTS=DIR the sweep also
// writes DIR/<shape>/<nn>_<screen>.png and .json (DIR/<shape>-Vietnamese/... for Vietnamese).
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.h"
#include "engine/image/Png.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/data/CharacterData.h"
#include "game/data/Steps.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiManager.h"

using Data::GameData;
using Json = nlohmann::ordered_json;

namespace {

struct Insets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

struct Shape {
    const char* name;
    int width, height;                  // the window, pixels
    Insets cutOuts;                     // the device's safe-area insets (device.json), window pixels
    const char* simulated = nullptr;    // or a phone of the safe-area fitter's developer aid
};

// Portrait phones from 9:16 to 9:21, a 3:4 tablet and a wide desktop window (the visible frame is
// its centred portrait), with the insets such devices report; and two of the developer aid's
// simulated phones on their own screens.
const Shape kShapes[] = {
    {"540x960", 540, 960, {}},
    {"1080x2340", 1080, 2340, {.top = 127, .bottom = 98}},  // a notch and a home indicator
    {"1080x2400", 1080, 2400, {.top = 118}},                // a camera hole
    {"720x1600", 720, 1600, {.top = 64}},                   // a drop notch
    {"1080x2520", 1080, 2520, {.top = 96, .bottom = 40}},   // 9:21
    {"1536x2048", 1536, 2048, {.top = 41, .bottom = 34}},   // the tablet's rounded corners
    {"900x700", 900, 700, {}},
    {"iPhone14Pro", 1179, 2556, {}, "iPhone 14 Pro"},
    {"Pixel3XL", 1440, 2960, {}, "Pixel 3 XL"},
};

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] float Right() const { return x + w; }
    [[nodiscard]] float Bottom() const { return y + h; }
    [[nodiscard]] bool Empty() const { return w <= 0.5f || h <= 0.5f; }
};

std::optional<Box> BoxOf(const Json& r) {
    if (!r.is_array() || r.size() != 4) return std::nullopt;
    return Box{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

Box Intersect(const Box& a, const Box& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `inner` lies inside `outer`, give or take a pixel of rounding.
bool Inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
           inner.Bottom() <= outer.Bottom() + kSlack;
}

std::string Str(const Box& b) {
    return "[" + std::to_string(int(b.x)) + ", " + std::to_string(int(b.y)) + ", " + std::to_string(int(b.w)) + ", " +
           std::to_string(int(b.h)) + "]";
}

bool Has(const Json& o, const char* component) {
    for (const auto& c : o["components"]) {
        if (c.get<std::string>() == component) return true;
    }
    return false;
}

// One is the other or lies under it.
bool Related(const std::string& a, const std::string& b) {
    auto under = [](const std::string& child, const std::string& parent) {
        return child == parent || (child.size() > parent.size() && child.starts_with(parent) && child[parent.size()] == '/');
    };
    return under(a, b) || under(b, a);
}

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// How much of the doll the screen shows whole.
enum class Doll { None, Head, Whole };

// A shape and the device's language (the texts of both languages must keep inside the frame).
using SweepCase = std::tuple<Shape, const char*>;

class ShapesSweep : public ScenarioTest, public ::testing::WithParamInterface<SweepCase> {
protected:
    void SetUp() override {
        const Shape& shape = std::get<0>(GetParam());
        language = std::get<1>(GetParam());
        screenWidth = shape.width;
        screenHeight = shape.height;
        std::ofstream(dir + "/device.json") << "{\"safeArea\": {\"top\": " << shape.cutOuts.top
                                            << ", \"bottom\": " << shape.cutOuts.bottom << ", \"left\": "
                                            << shape.cutOuts.left << ", \"right\": " << shape.cutOuts.right << "}}";
        // Videos are ready 3 s after the start and after each video, and last a second.
        std::ofstream(dir + "/ads.json") << R"({"availableAfter": 3, "duration": 1.0})";
        if (const char* shots = std::getenv("LUMETTA_SWEEP_SHOTS"); shots && *shots) {
            _shots = Engine::FileSystem::Join(shots, language == "English" ? std::string(shape.name)
                                                                           : std::string(shape.name) + "-" + language);
            Engine::FileSystem::CreateDirectories(_shots);
        }
    }

    // The checks of one screen, from its dump.
    void Check(const std::string& screen, Doll doll, bool hasControls = true) {
        SCOPED_TRACE(screen);
        GameWorld& g = *game;
        const Json dump = Engine::ScriptPlayer::Dump(*g.world);
        if (!_shots.empty()) Shoot(screen, dump);
        const float height = dump["screen"]["height"].get<float>();
        const Box frame{0.0f, 0.0f, dump["screen"]["width"].get<float>(), height};
        const Box safe = *BoxOf(dump["screen"]["safeArea"]);
        EXPECT_TRUE(Inside(safe, frame)) << "the safe area " << Str(safe);

        std::map<std::string, const Json*> byPath;
        for (const auto& o : dump["objects"]) byPath[o["path"].get<std::string>()] = &o;
        // What shows of an object: its rect, cut to the lists and scroll areas it lies in.
        auto shown = [&](const Json& o) -> std::optional<Box> {
            if (!o["visible"].get<bool>() || o["alpha"].get<float>() <= 0.02f) return std::nullopt;
            std::optional<Box> box = BoxOf(o["rect"]);
            if (!box) return std::nullopt;
            std::string path = o["path"].get<std::string>();
            for (size_t cut = path.rfind('/'); cut != std::string::npos; cut = path.rfind('/')) {
                path.resize(cut);
                auto it = byPath.find(path);
                if (it == byPath.end()) continue;
                if (Has(*it->second, "ListView") || Has(*it->second, "ScrollArea")) {
                    if (auto clip = BoxOf((*it->second)["rect"])) box = Intersect(*box, *clip);
                }
            }
            if (box->Empty()) return std::nullopt;
            return box;
        };

        int controls = 0;
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"].get<std::string>();
            const bool isControl = o.contains("onClick") && o["interactable"].get<bool>() && o["reachable"].get<bool>();
            const bool isText = Has(o, "UiText") && o.contains("text") && !o["text"].get<std::string>().empty();
            if (!isControl && !isText) continue;
            const std::optional<Box> box = shown(o);
            if (!box) continue;
            EXPECT_TRUE(Inside(*box, frame)) << path << " " << Str(*box) << " leaves the frame";
            // A veil over the whole screen that takes a tap anywhere lies under everything.
            if (isControl && box->w >= frame.w - 1.0f && box->h >= frame.h - 1.0f) continue;
            EXPECT_TRUE(Inside(*box, safe)) << path << " " << Str(*box) << " reaches into the cut-outs, safe area " << Str(safe);
            if (!isControl) continue;
            ++controls;
            const int rank = o.value("draw", -1);
            for (const auto& d : dump["objects"]) {
                if (!d.contains("draw") || d["draw"].get<int>() <= rank) continue;
                const std::string other = d["path"].get<std::string>();
                if (Related(path, other)) continue;
                const std::optional<Box> over = shown(d);
                if (!over) continue;
                const Box both = Intersect(*box, *over);
                EXPECT_TRUE(both.Empty()) << other << " " << Str(*over) << " is drawn over the control " << path << " "
                                          << Str(*box);
            }
        }
        if (hasControls) {
            EXPECT_GT(controls, 0) << "something to press";
        }

        if (doll != Doll::None) CheckDoll(dump, frame, doll);
        // The completion popup's camera frame waits above the screen and leaves below it.
        if (const Json* cameraFrame = Find(byPath, "/CameraFrame"); cameraFrame && screen.starts_with("complete")) {
            if (const std::optional<Box> box = BoxOf((*cameraFrame)["rect"]); box) {
                EXPECT_TRUE(Intersect(*box, frame).Empty()) << "the camera frame " << Str(*box) << " shows";
            }
        }
    }

    // The doll's head (and her feet) inside the frame: the play scene's rig, or the home screen's
    // centred doll.
    void CheckDoll(const Json& dump, const Box& frame, Doll doll) {
        const Json* rig = nullptr;
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"].get<std::string>();
            if (path == "Character/Rig") rig = &o;
            // The centred home doll is the one whose panel takes taps.
            if (path.ends_with("/HomeCharacter/Anim")) {
                const std::string panel = path.substr(0, path.size() - 5);
                for (const auto& p : dump["objects"]) {
                    if (p["path"] == panel && p.value("interactable", false)) rig = &o;
                }
            }
        }
        ASSERT_NE(rig, nullptr) << "the doll is on the screen";
        const Json& slots = (*rig)["slots"];
        ASSERT_TRUE(slots.contains("head"));
        const Box head = *BoxOf(slots["head"]);
        EXPECT_TRUE(Inside(head, frame)) << "her head " << Str(head);
        if (doll != Doll::Whole) return;
        float feet = -1.0f;
        for (const char* slot : {"leg_L", "leg_R", "sock_L", "sock_R", "shoe_L", "shoe_R"}) {
            if (slots.contains(slot)) feet = std::max(feet, BoxOf(slots[slot])->Bottom());
        }
        ASSERT_GT(feet, 0.0f) << "her legs are drawn";
        EXPECT_LE(feet, frame.Bottom() + 1.0f) << "her feet";
        EXPECT_GE(feet, frame.y) << "her feet";
    }

    static const Json* Find(const std::map<std::string, const Json*>& byPath, const std::string& suffix) {
        for (const auto& [path, o] : byPath) {
            if (path.ends_with(suffix)) return o;
        }
        return nullptr;
    }

    void Shoot(const std::string& screen, const Json& dump) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d_", _shot++);
        const std::string base = Engine::FileSystem::Join(_shots, number + screen);
        Engine::Image rgb;
        std::string png;
        if (Engine::RenderSystem* render = Engine::RenderSystem::Current();
            render && render->ReadWindow(rgb) && Engine::EncodePng(rgb, png)) {
            std::ofstream(base + ".png", std::ios::binary) << png;
        }
        std::ofstream(base + ".json") << dump.dump(1) << "\n";
    }

    bool Click(const std::string& handler, size_t n = 0) { return game->Click(handler, n); }
    void Frames(int n) { game->Frames(n); }
    // Plays the stored step `step` of character 0, as a resumed makeover would show it.
    void ShowStep(int step) {
        GameData::SetCurrentStep(0, step);
        GameData::SetStep(0, std::max(step, GameData::GetStep(0)));
        game->world->Scenes().LoadScene(Scenes::kPlay);
        Frames(90);  // the camera's zoom and her move (0.5 s), the panel's slides
    }

    std::string _shots;
    int _shot = 0;
};

}  // namespace

TEST_P(ShapesSweep, EveryScreenFitsTheFrameAndItsSafeArea) {
    GameWorld& g = Start(Consent::AsStored);
    if (const char* phone = std::get<0>(GetParam()).simulated) {
        ASSERT_TRUE(Engine::SafeAreaFitter::SetSimulatedDevice(phone));
    }
    Frames(30);
    Check("consent", Doll::None);
    ASSERT_TRUE(Click("OnAcceptAllButton"));
    Frames(420);
    ASSERT_EQ(g.ActiveScene(), "UI");
    Check("home", Doll::Whole);

    ASSERT_TRUE(Click("UiHome::OnSettingButton"));
    Frames(30);
    Check("settings-home", Doll::None);
    ASSERT_TRUE(Click("UiSetting::OnCloseButton"));
    Frames(30);
    ASSERT_TRUE(Click("UiHome::OnShopButton"));
    Frames(30);
    Check("shop", Doll::None);
    ASSERT_TRUE(Click("UiShop::OnWatchHeartButton"));
    Frames(20);
    Check("video", Doll::None);
    Frames(90);
    Check("video-end", Doll::None);
    ASSERT_TRUE(Click("OnCloseVideoButton"));
    Frames(10);
    ASSERT_TRUE(Click("UiShop::OnWatchHeartButton"));  // the next video is 3 s away
    Frames(10);
    Check("video-loading", Doll::None);
    Frames(330);
    ASSERT_TRUE(Click("OnCloseVideoButton"));
    Frames(10);
    ASSERT_TRUE(Click("UiShop::OnBackButton"));
    Frames(30);
    ASSERT_TRUE(Click("UiHome::OnGalleryButton"));
    Frames(30);
    Check("gallery-empty", Doll::None);
    ASSERT_TRUE(Click("UiGallery::OnBackButton"));
    Frames(30);

    ASSERT_TRUE(Click("UiHome::OnPlayButton"));
    Frames(150);
    ASSERT_EQ(g.ActiveScene(), "Main");
    GameData::SetHeart(0);  // what the videos paid: the heart items ask for more
    for (int step = 0; step < Controller::Steps::kSkinCareCount; ++step) {
        if (step > 0) ShowStep(step);
        Check("care-" + std::to_string(step), Doll::Head);
    }
    ShowStep(Controller::Steps::kFirstDressing);
    Check("dress-eyes", Doll::Head);
    // A heart item with no hearts: the confirmation, then the offer of hearts.
    ASSERT_TRUE(Click("Item::OnClickButton", 3));
    Frames(30);
    Check("confirmation", Doll::Head);
    ASSERT_TRUE(Click("UiConfirmation::OnClaimButton"));
    Frames(30);
    Check("get-heart", Doll::Head);
    ASSERT_TRUE(Click("UiGetHeart::OnDismissButton"));
    Frames(30);
    ASSERT_TRUE(Click("UiConfirmation::OnDismissButton"));
    Frames(30);
    ASSERT_TRUE(Click("UiGame::OnSettingButton"));
    Frames(30);
    Check("settings-play", Doll::Head);
    ASSERT_TRUE(Click("UiSetting::OnCloseButton"));
    Frames(30);
    ShowStep(Controller::Steps::StepOf(Controller::Steps::kTopPart));
    Check("dress-top", Doll::Whole);
    ShowStep(Controller::Steps::kLastDressing);
    Check("dress-last", Doll::Whole);
    ASSERT_TRUE(Click("GameManager::OnNextButton"));
    Frames(60);
    Check("dressing-complete", Doll::Whole);
    ASSERT_TRUE(Click("UiGame::OnOkayButton"));
    Frames(90);
    Check("background", Doll::Whole);
    ASSERT_TRUE(Click("BgCellView::OnClick", 2));  // the beach
    Frames(90);
    Check("background-chosen", Doll::Whole);

    ASSERT_TRUE(Click("GameManager::OnNextButton"));
    Frames(30);
    UiPopup::UiComplete* popup = UiPopup::UiManager::Instance()->Complete();
    ASSERT_NE(popup, nullptr);
    Check("complete-pose", Doll::Whole);
    ASSERT_TRUE(Click("UiComplete::OnPoseButton", 1));
    Frames(30);
    ASSERT_TRUE(Click("UiComplete::OnCaptureButton"));
    Frames(58);  // the camera frame is about to land on her
    Check("photo-frame", Doll::Whole, /*hasControls=*/false);
    for (int i = 0; i < 600 && !(popup->photoInfoGo->ActiveSelf() && popup->photoInfo->AnchoredPosition().y >= 199.0f); ++i) {
        Frames(1);
    }
    Check("complete-photo", Doll::None, /*hasControls=*/false);
    for (int i = 0; i < 600 && popup->Phase() != 1; ++i) Frames(1);
    Frames(20);
    Check("complete-tapping", Doll::Whole);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("UiComplete::OnHeartButton"));
    for (int i = 0; i < 600 && popup->Phase() != 2; ++i) Frames(1);
    Frames(30);
    Check("complete-result", Doll::Whole);
    for (int i = 0; i < 1200 && popup->buttonGet->GetTransform().LocalScale().x < 1.0f; ++i) Frames(1);
    Check("complete-reward", Doll::Whole);
    ASSERT_TRUE(Click("UiComplete::OnGetButton"));
    Frames(300);
    ASSERT_EQ(g.ActiveScene(), "UI");
    Check("home-next", Doll::Whole);

    ASSERT_TRUE(Click("UiHome::OnGalleryButton"));
    Frames(300);
    Check("gallery", Doll::None);
    ASSERT_TRUE(Click("GalleryItem::OnClickButton"));
    Frames(40);
    Check("gallery-photo", Doll::None);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapesSweep, ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Values("English", "Vietnamese")),
                         [](const auto& p) { return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param); });
