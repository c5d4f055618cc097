// The base of every popup: a component on the popup's root object. Opening and closing are
// immediate here (the object is activated or deactivated between the callbacks); a popup that
// animates its content does so in its own override.
//   popup->OnClose = [] { ... };       // optional, run after the object is deactivated
//   popup->Open();  popup->Close();
//   popup->FastClose();                // no callbacks
#pragma once
#include <functional>
#include <vector>

#include "engine/object/Component.h"

namespace Engine {
class Button;
}

namespace UiPopup {

class UiBase : public Engine::Component {
public:
    // From where a popup is opened; only the settings popup reads it.
    enum class PopupType : int { OutSideGame = 0, InSideGame = 1 };

    // Empty unless a scene binding or another component sets them.
    std::function<void()> OnStartOpen, OnOpen, OnStartClose, OnClose;
    // Scene-set: the popup's own close or dismiss controls, most particular first (a view inside
    // it before the popup's own). None: back does nothing here (the completion popup).
    std::vector<Engine::Button*> backButtons;

    // OnStartOpen, activate, OnOpen. The base ignores the popup type.
    virtual void Open(PopupType popupType);
    virtual void Open();
    // OnStartClose, deactivate, OnClose; true when the popup closed.
    virtual bool Close();
    // Only activate or deactivate the object.
    void FastOpen();
    void FastClose();

    [[nodiscard]] bool IsOpen() const;
    // The back key: presses the first of backButtons that is active and interactable, exactly as
    // a tap on it would (its sound, its handlers). False when none was.
    bool Back();
};

}  // namespace UiPopup
