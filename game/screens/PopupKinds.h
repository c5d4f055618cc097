// Every popup kind of the game in one table: its class, the name its template is registered and
// looked up under, and where the manager makes it. The manager's openers, the template registry's
// start-up check and the scene builder that registers the templates all read it, so a new popup
// is one row here, its template, and its opener.
//   UiLoader::Template::Of<UiShop>(ShopPopup);              // registered under PopupKind<UiShop>::kName
//   ForEachPopupKind([](auto kind) { using T = typename decltype(kind)::Type; ... });
#pragma once
#include <string_view>

namespace UiPopup {

class UiSetting;
class UiGallery;
class UiComplete;
class UiConfirmation;
class UiShop;
class UiGetHeart;

// Where the manager makes a popup: under its popup layer, or under its own root (drawn above
// everything else it holds, moved to the last sibling place at every opening).
enum class PopupParent { PopupLayer, ManagerRoot };

template <class T>
struct PopupKind;

// kName: the template's name (the class's name); kOpener: the manager's opener.
#define LUMETTA_POPUP_KIND(Class, opener, parent)            \
    template <>                                              \
    struct PopupKind<Class> {                                \
        using Type = Class;                                  \
        static constexpr std::string_view kName = #Class;    \
        static constexpr std::string_view kOpener = #opener; \
        static constexpr PopupParent kParent = parent;       \
    }

LUMETTA_POPUP_KIND(UiSetting, OpenSetting, PopupParent::ManagerRoot);
LUMETTA_POPUP_KIND(UiGallery, OpenGallery, PopupParent::PopupLayer);
LUMETTA_POPUP_KIND(UiComplete, OpenComplete, PopupParent::PopupLayer);
LUMETTA_POPUP_KIND(UiConfirmation, OpenConfirmation, PopupParent::PopupLayer);
LUMETTA_POPUP_KIND(UiShop, OpenShop, PopupParent::PopupLayer);
LUMETTA_POPUP_KIND(UiGetHeart, OpenGetHeart, PopupParent::PopupLayer);

#undef LUMETTA_POPUP_KIND

template <class... Kinds>
struct PopupKindList {
    template <class F>
    static constexpr void ForEach(F&& f) {
        (f(PopupKind<Kinds>{}), ...);
    }
    static constexpr int kCount = sizeof...(Kinds);
};

// In the order CloseAll closes them.
using AllPopupKinds = PopupKindList<UiSetting, UiGallery, UiComplete, UiConfirmation, UiShop, UiGetHeart>;

// Calls f(PopupKind<T>{}) for every popup kind, in the table's order.
template <class F>
constexpr void ForEachPopupKind(F&& f) {
    AllPopupKinds::ForEach(static_cast<F&&>(f));
}

}  // namespace UiPopup
