// The pointer for fixtures that build and step a world of their own: each call pushes one pointer
// event at a point in reference pixels (the canvas's 1080-wide frame) and steps one frame.
//   class MyFixture : public ::testing::Test, protected ReferencePointer {
//       MyFixture() : ReferencePointer(world) { ... }
//       Engine::World world;   // bound here, used only once the fixture is built
//   };
//   Press({540, 960}); Move({600, 960}); Release({600, 960}); Tap({100, 100});
#pragma once
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/ui/Canvas.h"

class ReferencePointer {
public:
    explicit ReferencePointer(Engine::World& world) : _world(world) {}

    void Press(Engine::Vector2 ref) { PushAndStep(Engine::Input::PushPress, ref); }
    void Move(Engine::Vector2 ref) { PushAndStep(Engine::Input::PushMove, ref); }
    void Release(Engine::Vector2 ref) { PushAndStep(Engine::Input::PushRelease, ref); }
    // A press in one frame and the release in the next.
    void Tap(Engine::Vector2 ref) {
        Press(ref);
        Release(ref);
    }

private:
    void PushAndStep(void (*push)(Engine::Vector2), Engine::Vector2 ref) {
        push(Engine::Canvas::ReferenceToScreen(ref));
        _world.Step();
    }

    Engine::World& _world;  // the fixture's own: bound before it is built, used only while the fixture lives
};
