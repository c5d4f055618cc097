#include "game/screens/UiSetting.h"

namespace UiPopup {

void UiSetting::Open(PopupType popupType) {
    _popupType = popupType;
    UiBase::Open(popupType);
}

}  // namespace UiPopup
