#include "game/screens/UiGallery.h"

namespace UiPopup {

void UiGallery::Open() { UiBase::Open(); }

}  // namespace UiPopup
