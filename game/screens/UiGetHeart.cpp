#include "game/screens/UiGetHeart.h"

namespace UiPopup {

void UiGetHeart::Open() { UiBase::Open(); }

}  // namespace UiPopup
