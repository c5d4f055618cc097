#include "game/screens/UiShop.h"

namespace UiPopup {

void UiShop::Open() { UiBase::Open(); }

bool UiShop::Close() { return UiBase::Close(); }

}  // namespace UiPopup
