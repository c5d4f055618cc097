#include "game/wardrobe/ItemScroller.h"

#include "engine/ui/UiText.h"
#include "game/core/Format.h"

namespace ScrollView {

void ItemScroller::ClearData() {
    _count = 0;
    _step = -1;
    if (label) label->SetText("");
}

void ItemScroller::Init(int itemCount, int step) {
    _count = itemCount;
    _step = step;
    if (label) label->SetText(Core::Format("{0} items", itemCount));
}

}  // namespace ScrollView
