// What the item and background lists ask of the makeover controller above them: the step shown,
// the character being dressed, the item list on screen, wearing a chosen item, and the next and
// previous buttons. The controller implements it; the play scene's builder wires
// Core::Port<ScrollView::DressingHost> to the live controller (none outside the play scene).
//   if (auto* host = Core::Port<ScrollView::DressingHost>::Get()) host->SlideNextButton(true);
#pragma once
#include <string>

namespace Engine {
class ListView;
}
namespace Controller {
class Character;
}

namespace ScrollView {

class DressingHost {
public:
    virtual ~DressingHost() = default;

    // The makeover step shown now (0 .. 21).
    [[nodiscard]] virtual int ShownStep() const = 0;
    // The character being dressed; none while the scene has none.
    [[nodiscard]] virtual Controller::Character* DressedCharacter() const = 0;
    // The item list's view; none while the scene has none.
    [[nodiscard]] virtual Engine::ListView* ItemListView() const = 0;
    // Stores and shows `itemId` (upper case; "ICON_NULL" takes the part off) on the shown step's part.
    virtual void WearOnShownPart(const std::string& itemId) = 0;
    virtual void SlideNextButton(bool moveIn) = 0;
    virtual void SlidePreviousButton(bool moveIn) = 0;

protected:
    DressingHost() = default;
    DressingHost(const DressingHost&) = default;
    DressingHost& operator=(const DressingHost&) = default;
};

}  // namespace ScrollView
