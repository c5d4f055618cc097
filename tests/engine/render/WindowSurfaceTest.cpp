// The window drawn in software into its own surface (what a machine without a GPU gets), on SDL's
// offscreen video driver: the frame shows what was drawn, and after the window is resized the
// drawing follows its new surface, with nothing of the old one left.
#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "common/EnvVar.h"

using namespace Engine;
using namespace Engine::Test;

TEST(WindowSurface, SoftwareDrawingFollowsTheWindowThroughAResize) {
    EnvVar driver("SDL_VIDEODRIVER", "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        World world;
        RenderSystem render(MakeWindowBackend(window, /*accelerated=*/false), /*drawEveryFrame=*/true);
        world.AddSystem(&render);
        EXPECT_STREQ(render.Backend().Name(), "software");
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 3.2f;  // 10 px per unit on a 64 px tall frame
        camera->backgroundColor = Color::Black();
        auto* sprite = world.CreateObject("Red")->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(std::make_shared<Texture>(SolidImage(20, 20, {255, 0, 0})), {.pixelsPerUnit = 10.0f});
        Image frame;
        world.Step();
        ASSERT_TRUE(render.ReadWindow(frame));
        ASSERT_EQ(frame.width, 64);
        EXPECT_TRUE(Near({frame.At(32, 32)[0], frame.At(32, 32)[1], frame.At(32, 32)[2]}, {255, 0, 0}));
        EXPECT_TRUE(Near({frame.At(3, 3)[0], frame.At(3, 3)[1], frame.At(3, 3)[2]}, {0, 0, 0}));

        SDL_SetWindowSize(window, 100, 80);
        SDL_PumpEvents();
        Screen::SetSize(100, 80);
        world.Step();
        ASSERT_TRUE(render.ReadWindow(frame));
        ASSERT_EQ(frame.width, 100);
        ASSERT_EQ(frame.height, 80);
        EXPECT_TRUE(Near({frame.At(50, 40)[0], frame.At(50, 40)[1], frame.At(50, 40)[2]}, {255, 0, 0})) << "the sprite, centred anew";
        EXPECT_TRUE(Near({frame.At(95, 5)[0], frame.At(95, 5)[1], frame.At(95, 5)[2]}, {0, 0, 0}));
        EXPECT_TRUE(Near({frame.At(30, 40)[0], frame.At(30, 40)[1], frame.At(30, 40)[2]}, {0, 0, 0})) << "nothing left where it was";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
