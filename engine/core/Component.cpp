/*
 * Ties a component to the current runtime and to its game object's state. Enabling and disabling
 * go through Lifecycle, while routines are handed to the runtime's scheduler with this component
 * as owner. Where no runtime exists, the routine calls and the destructor's clean-up do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"

namespace Rv {

Component::~Component() {
    if (Runtime* rt = Runtime::Current()) {
        rt->Unregister(*this);
        rt->Unqueue(*this);
        rt->Routines().StopAll(*this);
    }
}

Transform& Component::GetTransform() const noexcept { return _gameObject->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is already stored, so a component that is still deferred or not yet awake just
    // keeps it, and no hook runs here.
    if (_hooksDeferred || _gameObject->_hooksDeferred || !_awoken) return;
    if (enabled && _gameObject->ActiveInHierarchy() && !_gameObject->IsDestroying())
        Lifecycle::EnableComponent(*this);
    else if (!enabled)
        Lifecycle::DisableComponent(*this, /*stopRoutines=*/false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Looks at the object's activity, not at this component's own enabled flag.
    if (!_gameObject->ActiveInHierarchy()) {
        Debug::LogWarning(Str("Coroutine couldn't be started because the game object '",
                              _gameObject->Name(), "' is inactive!"));
        return {};
    }
    Runtime* rt = Runtime::Current();
    if (!rt) return {};
    return rt->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) noexcept {
    if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(handle);
}

void Component::StopAllRoutines() noexcept {
    if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(*this);
}

}  // namespace Rv
