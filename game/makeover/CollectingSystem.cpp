/*
 * Splits an amount into icons that fly one after another from a start to an end point, with
 * callbacks as each leaves and lands. Collect starts CollectRoutine, which gets the shares from
 * the three step functions and its icons from Coin. Icons are pooled: an inactive one is free, and
 * landing makes it inactive again.
 */
#include "game/makeover/CollectingSystem.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderTweens.h"

namespace Controller {

int CollectingSystem::ValuePerStep(int amount) {
    // Rounds a tenth of the amount up: 11 gives 2, 95 gives 10, 200 gives 20.
    if (amount > 10 && amount <= 200) return (amount + 9) / 10;
    return 1;
}

int CollectingSystem::ValueLastStep(int amount) {
    // The remainder after the full steps: 5 for 95, and 0 for an exact multiple such as 20.
    if (amount > 10 && amount <= 200) return amount % ValuePerStep(amount);
    return 1;
}

int CollectingSystem::StepCount(int amount) {
    if (amount <= 0) return 0;
    // The extra step carries the remainder, so the shares add up to the amount: 95 is 9 steps of
    // 10 and one of 5. Outside 11..200 each unit gets its own step.
    if (amount > 10 && amount <= 200) return amount / ValuePerStep(amount) + 1;
    return amount;
}

void CollectingSystem::Awake() {
    _itemList.clear();
    for (int i = 0; i < kPoolSize; ++i) {
        Engine::GameObject* icon = MakeIcon();
        // Stops at the first failure, so a missing template is logged once here and not for every
        // slot.
        if (!icon) break;
        icon->SetActive(false);
        _itemList.emplace_back(icon);
    }
}

Engine::GameObject* CollectingSystem::MakeIcon() {
    if (!itemTemplate) {
        Engine::Log::Error("CollectingSystem", "no icon template");
        return nullptr;
    }
    return itemTemplate(GetGameObject().GetWorld(), parent ? parent : &GetTransform());
}

Engine::Transform* CollectingSystem::Coin() {
    for (const auto& ref : _itemList) {
        Engine::GameObject* icon = ref.Get();
        if (icon && !icon->ActiveSelf()) {
            icon->SetActive(true);
            return &icon->GetTransform();
        }
    }
    // With every pooled icon in flight, the pool grows by one.
    Engine::GameObject* icon = MakeIcon();
    if (!icon) return nullptr;
    icon->SetActive(true);
    _itemList.emplace_back(icon);
    return &icon->GetTransform();
}

void CollectingSystem::Collect(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                               std::function<void(int, bool)> onStart, std::function<void(int)> onStep,
                               std::function<void()> onComplete) {
    _collectCache = StartRoutine(CollectRoutine(amount, startPosition, endPosition, std::move(onStart),
                                                std::move(onStep), std::move(onComplete), betweenTime));
}

Engine::Routine CollectingSystem::CollectRoutine(int amount, Engine::Vector3 startPosition, Engine::Vector3 endPosition,
                                                 std::function<void(int, bool)> onStart,
                                                 std::function<void(int)> onStep, std::function<void()> onComplete,
                                                 float wait) {
    const int count = StepCount(amount);
    const int perStep = ValuePerStep(amount);
    const int lastStep = ValueLastStep(amount);
    for (int k = 0; k < count; ++k) {
        const bool lastItem = k == count - 1;
        const int value = lastItem ? lastStep : perStep;
        if (Engine::Transform* icon = Coin()) {
            icon->SetPosition(startPosition);
            Engine::GameObject* obj = &icon->Owner();
            Engine::TweenPtr move = Engine::TweenMove(*icon, endPosition, {.duration = moveDuration});
            // Callbacks are copied into each tween because later steps need them too; moving them
            // would leave those empty.
            move->OnStart([onStart, value, lastItem] {
                if (onStart) onStart(value, lastItem);
            });
            move->OnComplete([onStep, value, obj] {
                if (onStep) onStep(value);
                obj->SetActive(false);
            });
        }
        // Icons overlap in flight when `wait` is shorter than the move. The wait also follows the
        // last icon, and `onComplete` is timed by these waits, not by the landings.
        co_await Engine::WaitSeconds(wait);
    }
    co_await Engine::WaitEndOfFrame();
    if (onComplete) onComplete();
}

}  // namespace Controller
