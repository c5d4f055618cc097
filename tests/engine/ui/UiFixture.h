// A headless world with a UI camera, a canvas, the pointer and the event system, plus helpers
// that build rects and images and drive the pointer in reference pixels.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/ReferencePointer.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

// Defaults give a 100 by 100 rect centred on its parent, so a test names just the fields it
// changes. Callers use designated initialisers, which must follow declaration order, so moving a
// field here breaks calls such as the one in ImageAt.
struct Place {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 pos{};
    Engine::Vector2 size{100.0f, 100.0f};
};

// A rect in reference pixels, compared with a tolerance.
inline ::testing::AssertionResult RectNear(Engine::Rect actual, Engine::Rect expected, float tol = 0.05f) {
    // Each component is compared on its own, so a rect still passes with all four off by up to tol
    // at once.
    auto near = [tol](float a, float b) { return std::abs(a - b) <= tol; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
        near(actual.height, expected.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rect [" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << "], expected [" << expected.x << ", " << expected.y << ", "
                                         << expected.width << ", " << expected.height << "]";
}

// The ReferencePointer base is initialised before the member world, so its constructor may take
// the world but must not use it yet.
class UiFixture : public ::testing::Test, protected ReferencePointer {
protected:
    explicit UiFixture(int screenW = 540, int screenH = 960) : ReferencePointer(world) {
        // Screen and Input are reached through static calls, so their state is set afresh here
        // instead of carrying over from an earlier test.
        Engine::Screen::SetSize(screenW, screenH);
        Engine::Input::Reset();
        world.AddSystem(&input);
        world.AddSystem(&events);
        Engine::GameObject* cam = world.CreateObject("UiCamera");
        cam->GetTransform().SetPosition({3.0f, -2.0f, -10.0f});
        camera = cam->AddComponent<Engine::Camera>();
        camera->layers = {"UI"};
        // The draw order test relies on this depth: its scene camera at 0 has to come before the
        // UI.
        camera->depth = 1.0f;
        camera->orthographicSize = 5.0f;
        canvas = world.CreateObject("Canvas")->AddComponent<Engine::Canvas>();
    }

    Engine::GameObject* Root() const { return &canvas->GetGameObject(); }

    Engine::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent, const Place& p) {
        // A null parent means the canvas object, so the canvas must exist before the first rect is
        // made.
        Engine::GameObject* obj = world.CreateObject(name, parent ? parent : Root());
        auto* rt = obj->AddComponent<Engine::RectTransform>();
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.pos);
        return rt;
    }
    Engine::UiImage* MakeImage(const std::string& name, Engine::GameObject* parent, const Place& p) {
        Engine::RectTransform* rt = MakeRect(name, parent, p);
        return rt->GetGameObject().AddComponent<Engine::UiImage>();
    }
    // A square image centred at a reference point (y down from the top).
    Engine::UiImage* ImageAt(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre, float size = 200.0f) {
        // Anchored to the parent's top left corner with y pointing up, hence the minus. The pivot
        // stays in the middle, so pos is the centre: (540, 1500) at size 300 gives a rect from
        // (390, 1350).
        return MakeImage(name, parent,
                         {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pos = {centre.x, -centre.y}, .size = {size, size}});
    }

    static Engine::Vector2 Centre(const Engine::RectTransform& rt) { return rt.ReferenceRect().Center(); }

    // Systems outlive the world that points at them.
    Engine::InputSystem input;
    Engine::EventSystem events;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
};
