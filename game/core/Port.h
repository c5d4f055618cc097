// How a folder reaches a service that a folder above it provides, without including it: the
// lower folder names an interface, the higher folder's class implements it, and a scene builder
// wires how to find the live one.
//   Core::Port<Core::Popups>::Wire([]() -> Core::Popups* { return UiPopup::UiManager::Instance(); });
//   if (Core::Popups* popups = Core::Port<Core::Popups>::Get()) popups->CloseAllPopups();
// Get() is null until wired and whenever the finder finds none.
#pragma once

namespace Core {

template <class Interface>
class Port {
public:
    using Finder = Interface* (*)();

    [[nodiscard]] static Interface* Get() { return _finder ? _finder() : nullptr; }
    // Replaces the finder; wiring the same one again is harmless.
    static void Wire(Finder finder) { _finder = finder; }

private:
    static inline Finder _finder = nullptr;
};

}  // namespace Core
