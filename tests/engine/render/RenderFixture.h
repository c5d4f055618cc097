// A headless world drawing into a small software frame: 64 x 64 pixels, a main camera at the
// origin with 10 pixels per world unit, and solid-colour sprites at 10 pixels per unit (one
// texel is one screen pixel at scale 1).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine::Test {

using Rgb = std::array<int, 3>;

inline Image SolidImage(int w, int h, Rgb c, int alpha = 255) {
    Image img(w, h, 4, "solid");
    img.Fill({uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(alpha)});
    return img;
}

struct RenderFixture : ::testing::Test {
    static constexpr int kSize = 64;
    World world;
    RenderSystem render{MakeSoftwareBackend(kSize, kSize), /*drawEveryFrame=*/false};
    Camera* camera = nullptr;
    Image frame;

    RenderFixture() {
        world.AddSystem(&render);
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = kSize / 20.0f;  // 64 px = 6.4 units: 10 px per unit
        camera->backgroundColor = Color::Black();
    }

    SpritePtr MakeSprite(Image img, SpriteDef def = {}) {
        if (def.pixelsPerUnit == 100.0f) def.pixelsPerUnit = 10.0f;
        return Sprite::Create(std::make_shared<Texture>(std::move(img)), def);
    }

    SpriteRenderer* AddSprite(const std::string& name, SpritePtr sprite, Vector3 position = {}) {
        GameObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }

    // One frame that is asked to be drawn, then its pixels.
    void Redraw() {
        render.RequestFrame();
        world.Step();
        ASSERT_TRUE(render.ReadFrame(frame));
    }

    [[nodiscard]] Rgb Pixel(int x, int y) const {
        const uint8_t* p = frame.At(x, y);
        return {p[0], p[1], p[2]};
    }
    // Screen pixel centre of a world point.
    [[nodiscard]] Rgb PixelAt(Vector2 point) const {
        const Vector2 s = camera->WorldToScreenPoint({point.x, point.y, 0.0f});
        return Pixel(int(s.x), int(s.y));
    }
};

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 2) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << actual[0] << "," << actual[1] << "," << actual[2]
                                                 << ") expected (" << expected[0] << "," << expected[1] << ","
                                                 << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Engine::Test
