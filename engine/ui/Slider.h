// A value between minValue and maxValue drawn as a filled bar: the fill rect spans the slider's
// width from the left up to the value (its anchors are set from the value, its sizeDelta is
// left as authored, usually 0).
//   auto* s = bar->AddComponent<Slider>();
//   s->fillRect = fill->GetComponent<RectTransform>();
//   s->SetValue(0.6f);      // the fill covers 60% of the bar
// The player does not drag it (the game's sliders are progress bars).
#pragma once
#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // After every change of the value.
    Event<float> onValueChanged;

    [[nodiscard]] float Value() const { return _value; }
    // Clamped to minValue..maxValue; refreshes the fill.
    void SetValue(float v);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    [[nodiscard]] float NormalizedValue() const;
    // Puts the fill in line with the value (also after fillRect is assigned).
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }

private:
    float _value = 0.0f;
};

}  // namespace Engine
