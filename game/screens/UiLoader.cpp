/*
 * Finds popup templates by name, builds popups from them and checks the list against what the game
 * needs. Load compares the class an entry declares before Make runs its factory, and Make then
 * compares the class really built. GamePopups lists the required kinds in the form Check takes.
 */
#include "game/screens/UiLoader.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "game/core/Format.h"
#include "game/screens/PopupKinds.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"

namespace UiPopup {

const UiLoader::Template* UiLoader::Find(std::string_view name) const {
    for (const Template& entry : popups) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

void UiLoader::WrongClass(const Template& entry, const std::string& asked) {
    Engine::Log::Error("UiLoader", Core::Format("template \"{0}\" is a {1}, not a {2}", entry.name, entry.typeName, asked));
}

UiBase* UiLoader::Make(const Template& entry, Engine::Transform* parent) {
    if (!entry.make) return nullptr;
    Engine::GameObject* root = entry.make(GetGameObject().GetWorld(), parent);
    UiBase* popup = root ? root->GetComponent<UiBase>() : nullptr;
    // The null test comes first because typeid of a dereferenced null pointer throws. typeid gives
    // the object's most derived class, so even a subclass of the declared type is refused; this
    // match is what makes the static_cast in Load correct.
    if (!popup || std::type_index(typeid(*popup)) != entry.type) {
        Engine::Log::Error("UiLoader", Core::Format("template \"{0}\" did not make a {1}", entry.name, entry.typeName));
        // The factory has already built the tree under `parent`, so a refused one must be removed.
        if (root) GetGameObject().GetWorld().Destroy(root);
        return nullptr;
    }
    return popup;
}

bool UiLoader::Check(const std::vector<Requirement>& required, std::string& error) const {
    for (const Requirement& need : required) {
        const Template* entry = Find(need.name);
        if (!entry) {
            error = Core::Format("popup templates: no template \"{0}\"", need.name);
            return false;
        }
        if (entry->type != need.type) {
            error = Core::Format("popup templates: \"{0}\" is a {1}, not a {2}", need.name, entry->typeName, need.typeName);
            return false;
        }
    }
    return true;
}

std::vector<UiLoader::Requirement> UiLoader::GamePopups() {
    std::vector<Requirement> kinds;
    // The argument is only a tag: its type carries the class and the template name.
    ForEachPopupKind([&kinds](auto kind) {
        using T = typename decltype(kind)::Type;
        kinds.push_back({std::string(decltype(kind)::kName), typeid(T), Engine::TypeName<T>()});
    });
    return kinds;
}

}  // namespace UiPopup
