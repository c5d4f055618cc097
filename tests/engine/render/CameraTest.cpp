/*
 * Checks the camera's arithmetic and the static list of cameras without drawing anything. Screen
 * supplies the pixel size, orthographicSize gives half the view's height in world units, and the
 * width follows from the aspect ratio. The fixture's world owns the objects, while Screen is
 * shared by the whole process and is set back after each test. Enabling, activating and destroying
 * cameras changes what Camera::Main and Camera::AllCameras return.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

struct CameraTest : ::testing::Test {
    World world;
    // The tag is set before the Camera is added, and the depth after, so the order by depth must
    // hold for values changed on an existing camera.
    Camera* MakeCamera(const char* name, const char* tag = "Untagged", float depth = 0.0f) {
        GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    ~CameraTest() override { Screen::SetSize(540, 960); }
};

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    Screen::SetSize(540, 960);
    Camera* cam = MakeCamera("Cam");
    cam->GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    cam->orthographicSize = 5.0f;  // 96 pixels per unit, half width 2.8125
    struct Row {
        Vector2 screen;
        Vector2 world;
    };
    // Screen y grows downwards and world y upwards. Pixel (366, 384) is 96 right of and 96 above
    // the centre (270, 480), which is one unit each way from (1, 2), giving (2, 3).
    const Row rows[] = {
        {{0, 0}, {-1.8125f, 7.0f}},   {{540, 960}, {3.8125f, -3.0f}}, {{270, 480}, {1.0f, 2.0f}},
        {{540, 0}, {3.8125f, 7.0f}},  {{0, 960}, {-1.8125f, -3.0f}},  {{366, 384}, {2.0f, 3.0f}},
        {{270, 1440}, {1.0f, -8.0f}},  // below the screen still maps linearly
    };
    for (const Row& r : rows) {
        const Vector3 w = cam->ScreenToWorldPoint(r.screen);
        EXPECT_NEAR(w.x, r.world.x, 1e-4) << r.screen.x << "," << r.screen.y;
        EXPECT_NEAR(w.y, r.world.y, 1e-4) << r.screen.x << "," << r.screen.y;
        EXPECT_FLOAT_EQ(w.z, -10.0f);
        const Vector2 s = cam->WorldToScreenPoint({r.world.x, r.world.y, 0.0f});
        EXPECT_NEAR(s.x, r.screen.x, 1e-3);
        EXPECT_NEAR(s.y, r.screen.y, 1e-3);
    }
    EXPECT_FLOAT_EQ(cam->HalfWidth(), 2.8125f);
    const Rect view = cam->ViewRect();
    EXPECT_FLOAT_EQ(view.x, -1.8125f);
    // The rectangle starts at its lower left corner: 2 - 5 = -3.
    EXPECT_FLOAT_EQ(view.y, -3.0f);
    EXPECT_FLOAT_EQ(view.width, 5.625f);
    EXPECT_FLOAT_EQ(view.height, 10.0f);
}

TEST_F(CameraTest, WidthFittedSizeSpansTheSameUnitsOnEveryAspect) {
    // The camera fitters' formula: size = f * 11 * height / width shows 2 * f * 11 units across.
    struct Row {
        int w, h;
        float f;
    };
    const Row rows[] = {{540, 960, 0.5f}, {1080, 1920, 0.5f}, {1125, 2436, 0.5f}, {1536, 2048, 0.5f}, {1536, 2048, 0.7f}};
    Camera* cam = MakeCamera("Cam");
    for (const Row& r : rows) {
        Screen::SetSize(r.w, r.h);
        // At 540 x 960 with f = 0.5 the size is 5.5 * 960 / 540, about 9.78, and the half width
        // comes back to 5.5.
        cam->orthographicSize = r.f * 11.0f * float(r.h) / float(r.w);
        EXPECT_NEAR(cam->HalfWidth(), r.f * 11.0f, 1e-4) << r.w << "x" << r.h;
        EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0}).x, -r.f * 11.0f, 1e-4);
        EXPECT_NEAR(cam->ScreenToWorldPoint({float(r.w), 0}).x, r.f * 11.0f, 1e-4);
        EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0}).y, cam->orthographicSize, 1e-4);
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* plain = MakeCamera("Plain");
    Camera* off = MakeCamera("Off", "MainCamera");
    // Has the right tag but is disabled, so it must not be found until it is enabled further down.
    off->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* main = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    main->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    off->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), off);
    world.DestroyImmediate(&off->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    // The untagged camera stayed enabled throughout, so it alone is left in the list.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{plain}));
}

TEST_F(CameraTest, AllCamerasAreInDepthOrderTiesByEnableOrder) {
    Camera* a = MakeCamera("A", "Untagged", 1.0f);
    Camera* b = MakeCamera("B", "Untagged", -1.0f);
    Camera* c = MakeCamera("C", "Untagged", 0.0f);
    Camera* d = MakeCamera("D", "Untagged", 0.0f);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, c, d, a}));
    c->SetEnabled(false);
    c->SetEnabled(true);  // enabled again: now after d among the depth-0 cameras
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, d, c, a}));
}
