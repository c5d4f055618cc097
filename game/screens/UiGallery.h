// The gallery of saved photos. This version opens and closes with the base behaviour.
#pragma once
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiGallery : public UiBase {
public:
    using UiBase::Open;
    void Open() override;
};

}  // namespace UiPopup
