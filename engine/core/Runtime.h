#pragma once
// The running engine: scenes, the update lists, routines and time, advanced one Frame() at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace Rv {

class Component;
class GameObject;
class IPlatform;

struct RuntimeSettings {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;  ///< a slow frame does not snowball into a physics backlog
};

/// Where a system stands among the others within each phase (lower runs first), whatever the
/// order in which they registered: animation must move objects before the UI lays out.
namespace FrameOrder {
inline constexpr int Input = 0;
inline constexpr int Physics = 100;
inline constexpr int Animation = 200;
inline constexpr int Layout = 300;
inline constexpr int Render = 400;
inline constexpr int Audio = 500;
}  // namespace FrameOrder

/// An engine subsystem with work at fixed points of the frame (input, physics, UI, animation,
/// rendering). Registered by the subsystem itself, usually on first use.
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    [[nodiscard]] virtual int Order() const noexcept { return FrameOrder::Input; }
    virtual void OnInputPhase() {}
    virtual void OnPhysicsStep(float /*dt*/) {}
    virtual void OnLateUpdatePhase() {}
    virtual void OnRenderPhase() {}
    /// After the frame is drawn (the recorder reads the finished picture here).
    virtual void OnEndOfFramePhase() {}
};

class Runtime {
public:
    explicit Runtime(IPlatform& platform, RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime* Current() noexcept { return s_current; }

    void Frame();
    void RunFrames(int count);
    /// Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);

    [[nodiscard]] IPlatform& Platform() noexcept { return _platform; }
    [[nodiscard]] RoutineScheduler& Routines() noexcept { return _routines; }
    [[nodiscard]] const RuntimeSettings& Settings() const noexcept { return _settings; }

    void AddSystem(IFrameSystem& system);
    void RemoveSystem(IFrameSystem& system);
    /// Lets a subsystem that registers itself on first use know whether this runtime has it yet.
    [[nodiscard]] bool HasSystem(const IFrameSystem& system) const noexcept;
    /// Adds a system the runtime owns; it goes after every scene has been unloaded.
    IFrameSystem& AdoptSystem(std::unique_ptr<IFrameSystem> system);
    /// The first registered system of type T, or nullptr.
    template <class T>
    [[nodiscard]] T* FindSystem() const noexcept {
        for (IFrameSystem* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        for (IFrameSystem* s : _pendingSystems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    /// Loads a scene at once (start-up and tests); otherwise use SceneManager::LoadSceneAsync.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode);

    /// While one lives, creation hooks wait; they run, depth-first, when the outermost ends.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    [[nodiscard]] size_t BehaviourCount() const noexcept;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Component;
    friend class Lifecycle;
    friend class Transform;
    friend class Scene;
    friend GameObject& Instantiate(const Prefab&, Transform*);

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        bool unload = false;
        std::shared_ptr<AsyncOperation> op;
    };

    template <class F>
    void ForEachSystem(F&& f) {
        ++_iteratingSystems;
        for (size_t i = 0; i < _systems.size(); ++i)
            if (IFrameSystem* s = _systems[i]) f(*s);
        EndSystemWalk();
    }
    void EndSystemWalk();
    void FixedSteps();
    void RunStarts();
    void UpdateBehaviours();
    void LateUpdateBehaviours();
    void DestroyPending();
    void ProcessLoads();
    void CompactLists();
    void PerformLoad(const std::string& name, LoadSceneMode mode);
    void PerformUnload(const std::string& name);
    void UnloadScene(Scene& scene);
    void EndBuild();

    // Update-list bookkeeping (null entries are holes, squeezed out at the end of the frame).
    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void Unqueue(Component& c);

    [[nodiscard]] Scene& ActiveSceneOrDefault();

    IPlatform& _platform;
    RuntimeSettings _settings;
    RoutineScheduler _routines;
    std::vector<IFrameSystem*> _systems;         // sorted by Order(); holes while a phase walks it
    std::vector<IFrameSystem*> _pendingSystems;  // added while a phase walks the list
    int _iteratingSystems = 0;
    bool _systemsDirty = false;
    std::vector<std::unique_ptr<IFrameSystem>> _ownedSystems;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentScene;  // objects marked DontDestroyOnLoad
    Scene* _activeScene = nullptr;
    std::vector<Component*> _behaviours;
    std::vector<Component*> _startQueue, _startScratch;
    bool _behavioursDirty = false;
    std::vector<Ref<GameObject>> _destroyObjects, _destroyObjectsScratch;
    std::vector<Ref<Component>> _destroyComponents, _destroyComponentsScratch;
    std::vector<PendingLoad> _loads;
    double _fixedAccumulator = 0.0;
    int _buildDepth = 0;
    std::vector<Ref<GameObject>> _builtObjects;
    std::vector<Ref<Component>> _builtComponents;

    static Runtime* s_current;
};

}  // namespace Rv
