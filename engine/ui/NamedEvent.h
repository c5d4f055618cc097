// An event list whose handlers carry names, like handlers bound in a scene editor: a dump can
// list them and a script can find a button by the handler its click runs.
//   button->onClick.Add("UiHome::OnPlayButton", [this] { OnPlayButton(); });
//   button->onClick.Invoke();                 // in the order added
//   button->onClick.Has("OnPlayButton");      // true: matches the part after the last "::"
// A handler removed while the event is being raised is not called afterwards.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace Engine {

class NamedEvent {
public:
    void Add(std::string name, std::function<void()> handler) {
        _names.push_back({_event.Add(std::move(handler)), std::move(name)});
    }
    // Removes every handler bound under exactly this name.
    void Remove(std::string_view name) {
        std::erase_if(_names, [&](const Entry& e) {
            if (e.name != name) return false;
            _event.Remove(e.id);
            return true;
        });
    }
    void Invoke() { _event.Invoke(); }

    [[nodiscard]] size_t Count() const { return _names.size(); }
    [[nodiscard]] std::vector<std::string> HandlerNames() const {
        std::vector<std::string> out;
        for (const Entry& e : _names) out.push_back(e.name);
        return out;
    }
    // A handler named `handler` exactly, or whose name ends in "::" + handler.
    [[nodiscard]] bool Has(std::string_view handler) const {
        for (const Entry& e : _names) {
            if (Matches(e.name, handler)) return true;
        }
        return false;
    }
    [[nodiscard]] static bool Matches(std::string_view bound, std::string_view handler) {
        if (handler.empty()) return false;
        if (bound == handler) return true;
        const size_t colon = bound.rfind("::");
        return colon != std::string_view::npos && bound.substr(colon + 2) == handler;
    }

private:
    struct Entry {
        ListenerId id;
        std::string name;
    };
    Event<> _event;
    std::vector<Entry> _names;
};

}  // namespace Engine
