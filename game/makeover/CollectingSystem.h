// Hearts flying from one point to another: an amount is split into a handful of heart icons that
// leave one after another, `betweenTime` apart, and fly for `moveDuration`. Each icon reports its
// value when it leaves (onStart) and when it arrives (onStep), so one counter can count down and
// another up in step with the flight; onComplete comes count x betweenTime after the start (the
// last icons may still be flying then).
//   collecting->Collect(25, from, to, [](int v, bool last) {...}, [](int v) {...}, [] {...});
// Icons come from a pool of 50 made under `parent` when the component first wakes; the pool
// grows when more are in flight and never shrinks.
#pragma once
#include <functional>
#include <vector>

#include "engine/loop/World.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace Controller {

class CollectingSystem : public Engine::Component {
public:
    static constexpr int kPoolSize = 50;

    Engine::Prefab itemTemplate;            // one heart icon
    Engine::Transform* parent = nullptr;    // where icons are made
    float moveDuration = 0.5f;              // seconds one icon flies
    float betweenTime = 0.1f;               // seconds between two launches

    // The value of every icon but the last, and of the last one. From 11 to 200 hearts the
    // value is amount / 10 rounded up and the last icon takes the remainder (maybe 0); otherwise
    // every icon is worth 1.
    [[nodiscard]] static int ValuePerStep(int amount);
    [[nodiscard]] static int ValueLastStep(int amount);
    // The number of icons for an amount (0 for 0 or less).
    [[nodiscard]] static int StepCount(int amount);

    // Starts a collection and returns at once, after its first launch. Positions are world
    // positions; any callback may be empty. A running collection goes on beside a new one.
    void Collect(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                 std::function<void(int, bool)> onStart, std::function<void(int)> onStep,
                 std::function<void()> onComplete);
    // A free icon (the first inactive one, activated), or a new one added to the pool.
    Engine::Transform* Coin();

    [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& Items() const { return _itemList; }

    void Awake() override;

private:
    Engine::Routine CollectRoutine(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                                   std::function<void(int, bool)> onStart, std::function<void(int)> onStep,
                                   std::function<void()> onComplete, float wait);
    Engine::GameObject* MakeIcon();

    std::vector<Engine::Ref<Engine::GameObject>> _itemList;
    Engine::RoutineHandle _collectCache;
};

}  // namespace Controller
