#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Rv {

// Index loops throughout: hooks may add components or children while we walk, and may ask for
// destruction (which is deferred, so nothing walked here disappears underneath us).

void Lifecycle::Activate(GameObject& object) {
    if (object._destroyRequested) return;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyRequested) continue;
        c._hooksDeferred = false;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        // A hook above may have deactivated the object again.
        if (!object.ActiveInHierarchy()) return;
        if (c._enabled && !c._destroyRequested) EnableComponent(c);
    }
    for (size_t i = 0; i < object._transform._children.size(); ++i) {
        GameObject& child = *object._transform._children[i];
        if (child._activeSelf && object.ActiveInHierarchy()) Activate(child);
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) DisableComponent(*object._components[i], true);
    for (size_t i = 0; i < object._transform._children.size(); ++i) {
        GameObject& child = *object._transform._children[i];
        if (child._activeSelf) Deactivate(child);
    }
}

void Lifecycle::EnableComponent(Component& c) {
    // A component that turned itself off in Awake (or was added off) is not enabled.
    if (c._isEnabledNow || !c._enabled) return;
    c._isEnabledNow = true;
    Runtime* rt = Runtime::Current();
    rt->Register(c);
    if (!c._started) rt->QueueStart(c);
    c.OnEnable();
}

void Lifecycle::DisableComponent(Component& c, bool stopRoutines) {
    Runtime* rt = Runtime::Current();
    if (stopRoutines) rt->Routines().StopAll(c);
    if (!c._isEnabledNow) return;
    c._isEnabledNow = false;
    rt->Unregister(c);
    c.OnDisable();
    // OnDisable may itself start a routine; an inactive owner keeps none.
    if (stopRoutines) rt->Routines().StopAll(c);
}

void Lifecycle::DestroyComponentHooks(Component& c) {
    Runtime* rt = Runtime::Current();
    DisableComponent(c, true);
    rt->Unqueue(c);
    if (c._awoken) {
        c._awoken = false;  // OnDestroy runs once
        c.OnDestroy();
    }
    rt->Routines().StopAll(c);
}

void Lifecycle::RunDestroyHooks(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) DestroyComponentHooks(*object._components[i]);
    for (size_t i = 0; i < object._transform._children.size(); ++i)
        RunDestroyHooks(*object._transform._children[i]);
}

void Lifecycle::MarkDestroying(GameObject& object) {
    // Descendants read it through IsDestroying(); components stay findable until the end.
    object._destroyRequested = true;
}

}  // namespace Rv
