// The out-of-hearts offer: hearts for a rewarded video, then the waiting action runs. This
// version opens and closes with the base behaviour and holds the continuation.
#pragma once
#include <functional>
#include <utility>

#include "game/screens/UiBase.h"

namespace UiPopup {

class UiGetHeart : public UiBase {
public:
    using UiBase::Open;
    void Open() override;
    // Sets the continuation run after hearts were granted, replacing any earlier one.
    void Init(std::function<void()> action) { _action = std::move(action); }
    [[nodiscard]] bool HasAction() const { return static_cast<bool>(_action); }

private:
    std::function<void()> _action;
};

}  // namespace UiPopup
