#pragma once
// Internal: the hook traversals shared by activation, building, destruction and scene unloads.
namespace Rv {

class Component;
class GameObject;

class Lifecycle {
public:
    /// Awake (once) and OnEnable for every component of an object that just became active in
    /// the hierarchy, then its active children, depth-first.
    static void Activate(GameObject& object);
    /// OnDisable for enabled components below `object`, stopping the routines they own.
    static void Deactivate(GameObject& object);
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c, bool stopRoutines);
    /// OnDestroy for every awoken component below `object` (children after their parent).
    static void RunDestroyHooks(GameObject& object);
    static void DestroyComponentHooks(Component& c);
    static void MarkDestroying(GameObject& object);
    static void RequestDestroy(GameObject& object);
    static void RequestDestroy(Component& component);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static void MakePersistent(GameObject& object);
};

}  // namespace Rv
