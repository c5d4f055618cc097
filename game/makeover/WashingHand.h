// The holder of the washing hands of the washing step.
#pragma once
#include "engine/object/Component.h"

namespace Controller {

// Holds the two hands of the washing animation (the controller's washingHand animator moves them).
class WashingHand : public Engine::Component {
public:
    Engine::GameObject* handLeft = nullptr;
    Engine::GameObject* handRight = nullptr;
};

}  // namespace Controller
