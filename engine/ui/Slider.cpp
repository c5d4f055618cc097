/*
 * Holds a value inside its range and mirrors it in the fill's right anchor; SetValue goes through
 * SetValueWithoutNotify, then raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine {

float Slider::NormalizedValue() const {
    const float range = maxValue - minValue;
    // An empty range gives 0 instead of dividing by zero.
    return range != 0.0f ? Clamp01((_value - minValue) / range) : 0.0f;
}

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs ordered bounds, hence min and max.
    _value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = _value;
    SetValueWithoutNotify(v);
    if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {NormalizedValue(), fill->AnchorMax().y});
}

}  // namespace Engine
