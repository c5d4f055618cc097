// The settings popup (music, sound, vibration; home and resume from the play screen). This
// version opens and closes with the base behaviour and remembers from where it was opened.
#pragma once
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiSetting : public UiBase {
public:
    using UiBase::Open;
    void Open(PopupType popupType) override;
    [[nodiscard]] PopupType OpenedFrom() const { return _popupType; }

private:
    PopupType _popupType = PopupType::OutSideGame;
};

}  // namespace UiPopup
