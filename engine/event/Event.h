// A multicast event: handlers are added and removed explicitly (by the id Add returns), and
// raising an event with no handlers does nothing.
//   Event<int> onHeartChanged;
//   auto id = onHeartChanged.Add([](int hearts) { ... });
//   onHeartChanged.Invoke(12);
//   onHeartChanged.Remove(id);
// A handler removed while the event is being raised is not called afterwards; a handler added
// while it is being raised is first called at the next raise.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Handler handler) {
        ListenerId id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(ListenerId id) {
        for (auto& h : _handlers) {
            if (h.id == id) h.id = 0;  // swept after the outermost raise
        }
        if (_raising == 0) Sweep();
    }
    void Clear() {
        for (auto& h : _handlers) h.id = 0;
        if (_raising == 0) Sweep();
    }
    void Invoke(Args... args) {
        ++_raising;
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (_handlers[i].id == 0) continue;
            Handler call = _handlers[i].fn;  // a copy: the handler may remove itself
            call(args...);
        }
        if (--_raising == 0) Sweep();
    }

    [[nodiscard]] size_t Count() const {
        size_t n = 0;
        for (auto& h : _handlers) n += h.id != 0;
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Handler fn;
    };
    void Sweep() {
        std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> _handlers;
    ListenerId _nextId = 0;
    int _raising = 0;
};

}  // namespace Engine
