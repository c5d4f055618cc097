// Slider fill, safe-area fitting with simulated devices, and the UI tween shortcuts.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

using namespace Engine;

namespace {

class WidgetsTest : public UiFixture {};

// The 540 x 1170 screen is half the 1080 reference width, so one screen pixel is two reference
// pixels and the reference height is 2340.
class SafeAreaTest : public UiFixture {
protected:
    SafeAreaTest() : UiFixture(540, 1170) {}
    // The simulated device and the insets are static and would otherwise reach later tests. A
    // destructor clears them even when an ASSERT ends the test early.
    ~SafeAreaTest() override {
        SafeAreaFitter::SetSimulatedDevice(0);
        SafeAreaFitter::SetPlatformInsets({});
    }
};

}  // namespace

TEST_F(WidgetsTest, SliderFillWidthFollowsTheValue) {
    RectTransform* bar = MakeRect("Bar", nullptr, {.size = {800, 40}});
    RectTransform* fill = MakeRect("Fill", &bar->GetGameObject(), {});
    // Stretched over the bar, the fill has the bar's 800 pixels as its full width, so a value of
    // 0.25 must give 200.
    fill->Stretch();
    auto* slider = bar->GetGameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    // The last two rows lie outside 0 to 1 and are clamped: 1.5 becomes 1 and -1 becomes 0.
    const struct {
        float set, value, width;
    } rows[] = {{0.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 200.0f}, {0.6f, 0.6f, 480.0f}, {1.5f, 1.0f, 800.0f}, {-1.0f, 0.0f, 0.0f}};
    for (const auto& r : rows) {
        slider->SetValue(r.set);
        EXPECT_FLOAT_EQ(slider->Value(), r.value);
        EXPECT_NEAR(fill->ReferenceRect().width, r.width, 0.01f) << r.set;
        // The 800 wide bar is centred in 1080, so its left edge is at (1080 - 800) / 2 = 140.
        EXPECT_NEAR(fill->ReferenceRect().x, 140.0f, 0.01f) << "fills from the left";
    }
    // Five calls give four events, since the first sets the 0 the slider already has. Listeners
    // get the clamped value, 1 and not 1.5.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.6f, 1.0f, 0.0f}));  // no event when unchanged

    // The loading bar animates its value.
    UiTweens::Value(slider, 0.6f, {.duration = 2.0f, .delay = 1.0f});
    // Covers the 1 s delay and the 2 s run with a little to spare; 0.6 of 800 is 480.
    world.StepSeconds(3.1);
    EXPECT_NEAR(fill->ReferenceRect().width, 480.0f, 0.01f);
}

TEST_F(SafeAreaTest, SimulatedDevicesInsetTheFittedRect) {
    RectTransform* area = MakeRect("SafeArea", nullptr, {});
    area->GetGameObject().AddComponent<SafeAreaFitter>();
    const float h = Canvas::ReferenceHeight();  // 2340
    world.Step();
    EXPECT_TRUE(RectNear(area->ReferenceRect(), {0, 0, 1080, h}));

    const auto& devices = SafeAreaFitter::SimulatedDevices();
    ASSERT_GT(devices.size(), 3u);
    EXPECT_EQ(devices[0].name, "None");
    ASSERT_TRUE(SafeAreaFitter::SetSimulatedDevice("iPhone X"));
    // The insets are in the device's own 2436 pixel height and scale with the screen: 132 becomes
    // about 126.8 and 102 about 98 reference pixels.
    const float top = h * 132.0f / 2436.0f, bottom = h * 102.0f / 2436.0f;
    // No step runs after the device is chosen, so the change has to reach the rect at once.
    EXPECT_TRUE(RectNear(area->ReferenceRect(), {0, top, 1080, h - top - bottom}, 0.1f));

    // Cycling as the developer aid does: every device gives a rect inside the screen.
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        SafeAreaFitter::SetSimulatedDevice(i);
        const Rect r = area->ReferenceRect();
        EXPECT_GE(r.x, -0.01f) << devices[size_t(i)].name;
        EXPECT_GE(r.y, -0.01f) << devices[size_t(i)].name;
        EXPECT_LE(r.y + r.height, h + 0.01f) << devices[size_t(i)].name;
    }
    SafeAreaFitter::SetSimulatedDevice(0);
    EXPECT_TRUE(RectNear(area->ReferenceRect(), {0, 0, 1080, h}));
    EXPECT_FALSE(SafeAreaFitter::SetSimulatedDevice("Nokia 3310"));

    // The platform's own safe area is used when nothing is simulated.
    SafeAreaFitter::SetPlatformSafeArea({0, 50, 540, 1100});
    world.Step();
    // Screen pixels double into reference pixels: y 50 becomes 100 and height 1100 becomes 2200.
    EXPECT_TRUE(RectNear(area->ReferenceRect(), {0, 100, 1080, 2200}, 0.1f));
    // The fixture's destructor makes no such call, so the test clears the platform's area itself.
    SafeAreaFitter::SetPlatformSafeArea({});
}

TEST_F(SafeAreaTest, TheDevicesCutOutsKeepTheFittedRectClearOfThemInTheFrame) {
    RectTransform* area = MakeRect("SafeArea", nullptr, {});
    area->GetGameObject().AddComponent<SafeAreaFitter>();
    struct Case {
        int windowW, windowH;
        ScreenInsets insets;  // window pixels
        // Insets count from the window's edges, this rect from the frame's. With left 300 and
        // right 400 in a 900 wide window, x 300 to 500 stays free; less the frame's start at 253
        // that is 47 to 247, a width of 200.
        Rect safe;            // the frame's, frame pixels
    };
    const Case cases[] = {
        // A phone: the frame is the window.
        {540, 1170, {.top = 60, .bottom = 40}, {0, 60, 540, 1070}},
        {540, 1170, {.top = 60, .left = 20, .right = 30}, {20, 60, 490, 1110}},
        // A wide window: the centred portrait frame (394 px from x = 253) meets only the cut-outs
        // that reach it.
        {900, 700, {.top = 30, .left = 100}, {0, 30, 394, 670}},
        {900, 700, {.left = 300, .right = 400}, {47, 0, 200, 700}},
        // Cut-outs that leave nothing are ignored.
        {540, 1170, {.top = 700, .bottom = 600}, {0, 0, 540, 1170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        Screen::SetWindowSize(c.windowW, c.windowH);
        SafeAreaFitter::SetPlatformInsets(c.insets);
        const Rect safe = SafeAreaFitter::SafeArea();
        EXPECT_TRUE(RectNear(safe, c.safe, 0.01f));
        world.Step();
        // On the 540 wide frame k is 0.5, so a safe y of 60 becomes 120 in reference pixels.
        const float k = Canvas::PixelsPerReference();
        EXPECT_TRUE(RectNear(area->ReferenceRect(), {safe.x / k, safe.y / k, safe.width / k, safe.height / k}, 0.1f));
    }
    // A simulated phone goes before the device's cut-outs.
    Screen::SetWindowSize(540, 1170);
    SafeAreaFitter::SetPlatformInsets({.top = 60});
    ASSERT_TRUE(SafeAreaFitter::SetSimulatedDevice("Pixel 7"));
    // The simulated top inset is about 57.5 pixels, close to the 60 set above, so the tight
    // tolerance is what tells the two apart.
    EXPECT_NEAR(SafeAreaFitter::SafeArea().y, 1170.0f * 118.0f / 2400.0f, 0.01f);
    SafeAreaFitter::SetSimulatedDevice(0);
    SafeAreaFitter::SetPlatformInsets({});
    EXPECT_TRUE(RectNear(SafeAreaFitter::SafeArea(), {0, 0, 540, 1170}));
}

TEST_F(WidgetsTest, TweenShortcutsAnimateAndDieWithTheirTarget) {
    UiImage* img = MakeImage("Panel", nullptr, {.pos = {0, 0}, .size = {100, 100}});
    RectTransform* rt = &img->GetRectTransform();
    auto* group = img->GetGameObject().AddComponent<CanvasGroup>();
    // With a linear ease, half the time means exactly half the way, which the checks below rely
    // on.
    const TweenDef linear{.duration = 1.0f, .ease = Ease::Linear};
    UiTweens::AnchorPosX(rt, -2048.0f, linear);
    UiTweens::AnchorPosY(rt, 100.0f, linear);
    UiTweens::SizeDelta(rt, {300, 50}, linear);
    UiTweens::Scale(img, {0.8f, 0.8f, 1.0f}, linear);
    UiTweens::Fade(img, 0.0f, linear);
    UiTweens::Fade(group, 0.5f, linear);
    // This step starts the tweens without moving them on; the 30 frames after it are then exactly
    // half of the 1 s duration.
    world.Step();
    world.StepFrames(30);
    // Each value is midway between start and target: 0 to -2048 gives -1024, width 100 to 300
    // gives 200, group alpha 1 to 0.5 gives 0.75.
    EXPECT_NEAR(rt->AnchoredPosition().x, -1024.0f, 0.01f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 50.0f, 0.01f);
    EXPECT_NEAR(rt->SizeDelta().x, 200.0f, 0.01f);
    EXPECT_NEAR(img->GetTransform().LocalScale().x, 0.9f, 1e-4);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4);
    world.StepFrames(30);
    EXPECT_NEAR(rt->AnchoredPosition().x, -2048.0f, 0.01f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);

    auto t = UiTweens::AnchorPos(rt, {0, 0}, linear);
    world.Step();
    // Only a few frames of the 1 s tween have run, so it can be inactive below just because its
    // target is gone. The pointers rt, img and group must not be used after this.
    world.Destroy(&img->GetGameObject());
    world.StepFrames(2);
    EXPECT_FALSE(t->IsActive());
}
