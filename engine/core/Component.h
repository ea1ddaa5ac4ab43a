#pragma once
// Base of all behaviour attached to game objects. The engine calls the hooks; overrides never
// call them themselves. Order of calls is documented in docs/ARCHITECTURE.md.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Rv {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_gameObject; }
    /// False only while a component is being made, before it is added to its object.
    [[nodiscard]] bool HasGameObject() const noexcept { return _gameObject != nullptr; }
    [[nodiscard]] Transform& GetTransform() const noexcept;

    /// Disabling calls OnDisable but keeps the routines this component started.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return _isEnabledNow; }
    /// Destroy was asked for; the component goes at the end of the frame and searches skip it.
    [[nodiscard]] bool DestroyRequested() const noexcept { return _destroyRequested; }

    /// Starts a timed routine owned by this component. Its first step runs before this returns.
    /// On an inactive object it logs a warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine if it is still running; a stale or empty handle does nothing.
    void StopRoutine(RoutineHandle handle) noexcept;
    void StopAllRoutines() noexcept;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTransformParentChanged() {}
    /// A child was added, removed or moved to another sibling index.
    virtual void OnTransformChildrenChanged() {}
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend class Transform;
    friend class PhysicsDispatch;  // delivers trigger and collision hooks after a physics step
    friend class RectTransform;  // raises OnRectTransformDimensionsChange

    GameObject* _gameObject = nullptr;  // the owner; always outlives this component
    bool _enabled = true;
    bool _awoken = false;
    bool _isEnabledNow = false;
    bool _started = false;
    bool _destroyRequested = false;
    bool _hooksDeferred = false;   // added while a builder runs: hooks come when it ends
    int32_t _behaviourIndex = -1;  // slot in the runtime's update list
    int32_t _startIndex = -1;      // slot in the runtime's first-frame queue
    uint32_t _firstRoutine = UINT32_MAX;  // head of this component's routine list
};

}  // namespace Rv
