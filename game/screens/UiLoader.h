// The persistent registry of popup templates. A template is a named factory that builds the
// popup's object tree with its popup component on the root; the name is the key, matched exactly
// (case-sensitive), and the first entry with the name wins.
//   loader->popups.push_back(UiLoader::Template::Of<UiShop>(BuildShopTemplate));   // as "UiShop"
//   UiShop* shop = loader->Load<UiShop>("UiShop", parent);   // a new copy under parent
#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/loop/World.h"
#include "game/core/Singletons.h"
#include "game/screens/PopupKinds.h"
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiLoader : public Core::DontDestroy<UiLoader> {
public:
    struct Template {
        std::string name;
        std::type_index type = typeid(UiBase);  // the popup class on the template's root
        std::string typeName;
        Engine::Prefab make;

        template <class T>
        static Template Of(std::string name, Engine::Prefab make) {
            return {std::move(name), typeid(T), Engine::TypeName<T>(), std::move(make)};
        }
        // Under the name the popup kinds' table gives T.
        template <class T>
        static Template Of(Engine::Prefab make) {
            return Of<T>(std::string(PopupKind<T>::kName), std::move(make));
        }
    };
    // One popup kind the game needs: its template name and class.
    struct Requirement {
        std::string name;
        std::type_index type;
        std::string typeName;
    };

    std::vector<Template> popups;  // authored, in order

    // A new copy of the template `name` under `parent`, as a T; null when no entry has the name.
    // An entry of another popup class under the name is a configuration error: logged as one,
    // nothing is made.
    template <class T>
    T* Load(std::string_view name, Engine::Transform* parent) {
        const Template* entry = Find(name);
        if (!entry) return nullptr;
        if (entry->type != typeid(T)) {
            WrongClass(*entry, Engine::TypeName<T>());
            return nullptr;
        }
        return static_cast<T*>(Make(*entry, parent));
    }
    [[nodiscard]] const Template* Find(std::string_view name) const;

    // Every requirement has an entry of its class; otherwise false and `error` names the first
    // name missing or of the wrong class.
    [[nodiscard]] bool Check(const std::vector<Requirement>& required, std::string& error) const;
    // The popup kinds of the game, from the popup kinds' table.
    [[nodiscard]] static std::vector<Requirement> GamePopups();

private:
    UiBase* Make(const Template& entry, Engine::Transform* parent);
    static void WrongClass(const Template& entry, const std::string& asked);
};

}  // namespace UiPopup
