#pragma once
// The components an engine subsystem works on each frame, held as weak handles, and the
// self-registration of that subsystem with the running frame loop.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Rv {

/// Adds `system` to the current runtime unless it is there already (subsystems join the frame
/// loop when their first component is enabled; a new runtime starts without them).
inline void EnsureFrameSystem(IFrameSystem& system) {
    if (Runtime* rt = Runtime::Current(); rt && !rt->HasSystem(system)) rt->AddSystem(system);
}

/// Members join when enabled and leave when disabled. Leaving during a pass only empties the
/// slot; joining during a pass takes effect in the next one.
template <class T>
class MemberList {
public:
    void Add(T& member) {
        for (const auto& r : _items)
            if (r == &member) return;
        _items.emplace_back(&member);
    }
    void Remove(const T& member) noexcept {
        for (auto& r : _items)
            if (r.Get() == &member) {
                r.Reset();
                _dirty = true;
            }
    }
    template <class F>
    void ForEach(F&& f) {
        ++_depth;
        const size_t n = _items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* t = _items[i].Get()) f(*t);
        if (--_depth == 0 && _dirty) {
            std::erase_if(_items, [](const Ref<T>& r) { return !r; });
            _dirty = false;
        }
    }
    /// The first live member `accepts` takes, or nullptr (without a copy of the list).
    template <class P>
    [[nodiscard]] T* Find(P&& accepts) const {
        for (const auto& r : _items)
            if (T* t = r.Get(); t && accepts(*t)) return t;
        return nullptr;
    }
    [[nodiscard]] std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const auto& r : _items)
            if (T* t = r.Get()) out.push_back(t);
        return out;
    }

private:
    std::vector<Ref<T>> _items;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace Rv
