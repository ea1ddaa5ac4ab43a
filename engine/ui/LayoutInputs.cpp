#include "engine/ui/LayoutInputs.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Rv {

namespace {
struct Watch {
    std::vector<LayoutInputs*> all;
    int64_t checkedFrame = -1;
    bool passSinceCheck = true;
};
Watch& Watched() {
    static Watch watch;
    return watch;
}
}  // namespace

LayoutInputs::LayoutInputs(Component& owner) : _owner(&owner) {
    auto& all = Watched().all;
    _slot = all.size();
    all.push_back(this);
}

LayoutInputs::~LayoutInputs() {
    auto& all = Watched().all;
    all[_slot] = all.back();
    all[_slot]->_slot = _slot;
    all.pop_back();
    // A layout component going away changes its object's layout (a whole object going needs no mark).
    if (_owner->HasGameObject() && !_owner->GetGameObject().IsDestroying())
        RectTransform::MarkLayoutDirty(_owner->GetGameObject());
}

bool LayoutInputs::LayoutInputsChanged() {
    const uint64_t digest = LayoutInputsDigest();
    if (digest == _digest) return false;
    _digest = digest;
    return true;
}

void LayoutInputs::CheckAll() {
    Watch& watch = Watched();
    const int64_t frame = Time::FrameCount();
    if (frame == watch.checkedFrame && !watch.passSinceCheck) return;
    watch.checkedFrame = frame;
    watch.passSinceCheck = false;
    // Index loop: marking runs no component code, but stay safe against the list moving.
    for (size_t i = 0; i < watch.all.size(); ++i) {
        LayoutInputs& inputs = *watch.all[i];
        if (!inputs._owner->HasGameObject()) continue;
        // The layout reads only active components: one inactive since its last check is passed by
        // (a pooled row, a hidden page). The check as it goes inactive sees the change, and the
        // first one once it is active again compares with what it held then.
        const bool active = inputs._owner->IsActiveAndEnabled();
        if (!active && !inputs._activeWhenChecked) continue;
        inputs._activeWhenChecked = active;
        if (inputs.LayoutInputsChanged()) RectTransform::MarkLayoutDirty(inputs._owner->GetGameObject());
    }
}

size_t LayoutInputs::Count() noexcept { return Watched().all.size(); }

void LayoutInputs::PassRan() noexcept { Watched().passSinceCheck = true; }

}  // namespace Rv
