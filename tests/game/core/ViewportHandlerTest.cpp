/*
 * Checks that a camera's half height is chosen so that 11 world units span the screen width, with
 * a larger view on models that count as iPads. The size is worked out when a handler is first run
 * or enabled.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/TempFolder.h"
#include "engine/device/Device.h"
#include "engine/loop/World.h"
#include "engine/render/Screen.h"
#include "game/core/ViewportHandler.h"

using namespace Engine;

TEST(ViewportHandler, HalfHeightSpansTheSceneWidthAndIPadsSeeMore) {
    Screen::SetSize(540, 960);
    World world;
    GameObject* a = world.CreateObject("Camera A");
    auto* camA = a->AddComponent<Camera>();
    a->AddComponent<Controller::ViewportHandler>();
    world.Step();  // first run
    // For a 540 by 960 screen this is 0.5 * 11 / 540 * 960, about 9.78. With the factor 0.7 used
    // below it becomes about 13.69.
    EXPECT_FLOAT_EQ(camA->orthographicSize, 0.5f * 11.0f / 540.0f * 960.0f);

    struct Row {
        const char* model;
        float factor;
    };
    // The model has to begin with "iPad", in that exact case: "ipad mini" and "My iPad" both keep
    // the factor 0.5.
    const Row rows[] = {{"iPad Pro", 0.7f}, {"iPad", 0.7f}, {"ipad mini", 0.5f}, {"Pixel 7", 0.5f}, {"My iPad", 0.5f}};
    TempFolder dir;
    for (const Row& r : rows) {
        std::ofstream(dir.File("device.json")) << R"({"model": ")" << r.model << R"("})";
        Device::Load(dir.Path());
        GameObject* b = world.CreateObject("Camera B");
        auto* camB = b->AddComponent<Camera>();
        // Switched off so that the camera can be assigned before enabling triggers the
        // calculation.
        b->SetActive(false);
        auto* fitter = b->AddComponent<Assets::Scripts::ViewportHandler>();
        fitter->cam = camB;
        b->SetActive(true);  // computes each time it is enabled
        EXPECT_FLOAT_EQ(camB->orthographicSize, r.factor * 11.0f / 540.0f * 960.0f) << r.model;
        EXPECT_FLOAT_EQ(fitter->tmp, r.factor);
        EXPECT_EQ(fitter->screenWidth, 540);
        world.DestroyImmediate(b);
    }
    Device::Load("");
}
