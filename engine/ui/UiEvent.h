// A list of listeners that a control calls (a button's click, a slider's new value). addListener returns
// an id; removeListener takes it back, so a listener is removed by identity and never by accident.
// Listeners added or removed while the event runs take effect at once: a removed one is not called,
// an added one waits for the next time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId addListener(Listener listener) {
        const ListenerId id{++nextId_};
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed, or never added).
    bool removeListener(ListenerId id) {
        const auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) {
        std::vector<ListenerId> ids;
        ids.reserve(listeners_.size());
        for (const Entry& e : listeners_) ids.push_back(e.id);
        for (const ListenerId id : ids) {
            const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                         [&](const Entry& e) { return e.id == id; });
            if (it == listeners_.end()) continue;
            // A copy: the listener may remove itself (and so destroy the stored function) while it runs.
            const Listener call = it->listener;
            call(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
