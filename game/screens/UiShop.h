// The hearts shop. This version opens and closes with the base behaviour.
#pragma once
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiShop : public UiBase {
public:
    using UiBase::Open;
    void Open() override;
    bool Close() override;
};

}  // namespace UiPopup
