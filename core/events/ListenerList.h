#pragma once
// The listener list of a game event asset. Raising walks a snapshot from the last registered to
// the first; a listener unregistered (or destroyed) during the raise is skipped, one registered
// during the raise waits for the next.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/InlineBuffer.h"
#include "engine/core/Object.h"

namespace Tenvar::GameEventsSystem::detail {

template <class L>
class ListenerList {
public:
    /// Appends: registering twice means being called twice.
    void Register(L& listener) { _entries.push_back(std::make_shared<Entry>(Entry{Rv::Ref<L>(&listener)})); }

    /// Removes the first occurrence.
    void Unregister(const L& listener) {
        const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const std::shared_ptr<Entry>& e) {
            return e->listener.Get() == &listener;
        });
        if (it == _entries.end()) return;
        (*it)->removed = true;
        _entries.erase(it);
    }

    template <class F>
    void RaiseLastToFirst(F&& call) {
        // The snapshot is local: a listener may drop the last reference to the asset itself.
        Rv::InlineBuffer<std::shared_ptr<Entry>, 8> snapshot;
        for (const auto& e : _entries) snapshot.push_back(e);
        for (size_t i = snapshot.size(); i-- > 0;) {
            if (snapshot[i]->removed) continue;
            if (L* listener = snapshot[i]->listener.Get()) call(*listener);
        }
    }

    [[nodiscard]] size_t Count() const noexcept {
        return static_cast<size_t>(
            std::count_if(_entries.begin(), _entries.end(),
                          [](const std::shared_ptr<Entry>& e) { return bool(e->listener); }));
    }

private:
    struct Entry {
        Rv::Ref<L> listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace Tenvar::GameEventsSystem::detail
