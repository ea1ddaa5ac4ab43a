#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace Rv {

Runtime* Runtime::s_current = nullptr;

Runtime::Runtime(IPlatform& platform, RuntimeSettings settings)
    : _platform(platform), _settings(settings), _persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    assert(!s_current && "one runtime at a time");
    s_current = this;
    Time::s = TimeState{};
    Time::s.fixedDeltaTime = settings.fixedDeltaTime;
    Input::State() = InputState{};
    AudioListener::SetPause(false);
    _persistentScene->_loaded = true;
    // A scene to hold objects created before any load (tests, start-up).
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _scenes.back()->_loaded = true;
    _activeScene = _scenes.back().get();
    _behaviours.reserve(1024);
    _startQueue.reserve(256);
    _startScratch.reserve(256);
}

Runtime::~Runtime() {
    for (auto& s : _scenes) UnloadScene(*s);
    UnloadScene(*_persistentScene);
    _scenes.clear();
    _persistentScene.reset();
    _systems.clear();
    _ownedSystems.clear();
    s_current = nullptr;
}

// One frame. The order is the contract every component relies on:
//  1. input, so this frame's hooks see this frame's touches;
//  2. fixed steps for the scaled time that passed (none while paused), physics inside;
//  3. first-frame hooks, then Update;
//  4. routines waiting on frames, seconds or conditions (they see this frame's Update results);
//  5. LateUpdate, then animation and UI layout, which read what the frame changed;
//  6. render;
//  7. end-of-frame waits, after the picture is final;
//  8. destruction last, so every reference taken during the frame stayed valid, then scene
//     loads, so a new scene starts on a clean frame.
void Runtime::Frame() {
    const float dt = _platform.NextFrameDuration();
    TimeState& t = Time::s;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;

    InputState& input = Input::State();
    input.BeginFrame();
    _platform.PollInput(input);
    ForEachSystem([](IFrameSystem& s) { s.OnInputPhase(); });

    FixedSteps();

    RunStarts();
    UpdateBehaviours();

    _routines.ResumeFrameWaits();

    LateUpdateBehaviours();
    ForEachSystem([](IFrameSystem& s) { s.OnLateUpdatePhase(); });

    ForEachSystem([](IFrameSystem& s) { s.OnRenderPhase(); });
    _platform.Render();
    ForEachSystem([](IFrameSystem& s) { s.OnEndOfFramePhase(); });

    _routines.ResumeEndOfFrame();

    DestroyPending();
    ProcessLoads();
    CompactLists();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Runtime::RunSeconds(double seconds) {
    const double end = Time::s.unscaledTime + seconds - 1e-9;
    while (Time::s.unscaledTime < end) Frame();
}

void Runtime::FixedSteps() {
    TimeState& t = Time::s;
    _fixedAccumulator += t.deltaTime;
    int steps = 0;
    // A small tolerance so that 0.02 s of accumulated 1/60 frames counts as a full step.
    while (_fixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.timeScale > 0.0f) {
        if (steps == _settings.maxFixedStepsPerFrame) {
            _fixedAccumulator = 0.0;
            break;
        }
        ++steps;
        _fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        const size_t n = _behaviours.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = _behaviours[i]; c && c->_started) c->FixedUpdate();
        ForEachSystem([&](IFrameSystem& s) { s.OnPhysicsStep(t.fixedDeltaTime); });
        _routines.ResumeFixedWaits();
        t.inFixedStep = false;
    }
}

void Runtime::RunStarts() {
    // Components enabled by a Start get theirs in the same pass; a bound keeps a pathological
    // chain from hanging the frame.
    for (int round = 0; round < 16 && !_startQueue.empty(); ++round) {
        _startScratch.clear();
        _startScratch.swap(_startQueue);
        for (Component* c : _startScratch) {
            if (!c) continue;
            c->_startIndex = -1;
            if (c->_started || !c->_isEnabledNow) continue;
            c->_started = true;
            c->Start();
        }
        _startScratch.clear();
    }
}

void Runtime::UpdateBehaviours() {
    const size_t n = _behaviours.size();  // enabled during Update: first update next frame
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _behaviours[i]; c && c->_started) c->Update();
}

void Runtime::LateUpdateBehaviours() {
    const size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _behaviours[i]; c && c->_started) c->LateUpdate();
}

void Runtime::DestroyPending() {
    // Destruction hooks may ask for more destruction; that waits for the next frame's end.
    _destroyComponentsScratch.clear();
    _destroyComponentsScratch.swap(_destroyComponents);
    for (auto& ref : _destroyComponentsScratch)
        if (Component* c = ref.Get()) DestroyImmediate(*c);
    _destroyComponentsScratch.clear();

    _destroyObjectsScratch.clear();
    _destroyObjectsScratch.swap(_destroyObjects);
    for (auto& ref : _destroyObjectsScratch)
        if (GameObject* go = ref.Get()) DestroyImmediate(*go);
    _destroyObjectsScratch.clear();
}

void Runtime::ProcessLoads() {
    if (_loads.empty()) return;
    std::vector<PendingLoad> loads;
    loads.swap(_loads);
    for (auto& load : loads) {
        if (load.unload)
            PerformUnload(load.name);
        else
            PerformLoad(load.name, load.mode);
        if (load.op) {
            load.op->progress = 1.0f;
            load.op->isDone = true;
        }
    }
}

bool Runtime::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    if (!SceneManager::HasScene(name)) return false;
    PerformLoad(std::string(name), mode);
    return true;
}

void Runtime::UnloadScene(Scene& scene) {
    // Every object is disabled before any is destroyed, as a whole scene goes at once.
    for (size_t i = 0; i < scene._roots.size(); ++i)
        if (scene._roots[i]->ActiveInHierarchy()) Lifecycle::Deactivate(*scene._roots[i]);
    for (size_t i = 0; i < scene._roots.size(); ++i) Lifecycle::MarkDestroying(*scene._roots[i]);
    for (size_t i = 0; i < scene._roots.size(); ++i) Lifecycle::RunDestroyHooks(*scene._roots[i]);
    scene._loaded = false;
    while (!scene._roots.empty()) scene._roots.pop_back();
}

void Runtime::PerformLoad(const std::string& name, LoadSceneMode mode) {
    // Copied: a builder may register scenes while it runs.
    const SceneBuilder builder = SceneManager::FindBuilder(name);
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> old;
        old.swap(_scenes);
        _activeScene = nullptr;
        for (auto& s : old) UnloadScene(*s);
        old.clear();
    }
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene& scene = *_scenes.back();
    Scene* previous = _activeScene;
    _activeScene = &scene;
    {
        BuildScope build;
        if (builder) builder(scene);
    }
    scene._loaded = true;
    if (mode == LoadSceneMode::Single) {
        Time::s.levelLoadTime = Time::s.time;
    } else if (previous) {
        _activeScene = previous;  // additive scenes do not take over new objects
    }
}

void Runtime::PerformUnload(const std::string& name) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [&](const auto& s) { return s->_loaded && s->_name == name; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> scene = std::move(*it);
    _scenes.erase(it);
    UnloadScene(*scene);
    if (_activeScene == scene.get()) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

Scene& Runtime::ActiveSceneOrDefault() {
    if (!_activeScene) {
        _scenes.push_back(std::make_unique<Scene>("Untitled"));
        _scenes.back()->_loaded = true;
        _activeScene = _scenes.back().get();
    }
    return *_activeScene;
}

Runtime::BuildScope::BuildScope() { ++Runtime::Current()->_buildDepth; }

Runtime::BuildScope::~BuildScope() {
    Runtime* rt = Runtime::Current();
    if (--rt->_buildDepth == 0) rt->EndBuild();
}

void Runtime::EndBuild() {
    // All creation hooks of a built tree run after the builder has set every field, in
    // hierarchy order: first the objects whose parent existed before the build.
    std::vector<Ref<GameObject>> objects;
    objects.swap(_builtObjects);
    std::vector<Ref<Component>> components;
    components.swap(_builtComponents);
    std::vector<GameObject*> tops;
    for (auto& ref : objects) {
        GameObject* go = ref.Get();
        if (!go) continue;
        const Transform* parent = go->GetTransform().Parent();
        if (!parent || !parent->GetGameObject()._hooksDeferred) tops.push_back(go);
    }
    for (auto& ref : objects)
        if (GameObject* go = ref.Get()) go->_hooksDeferred = false;
    // Roots of a scene go in their sibling order, whatever order they were created in.
    std::stable_sort(tops.begin(), tops.end(), [](GameObject* a, GameObject* b) {
        const bool ra = !a->GetTransform().Parent(), rb = !b->GetTransform().Parent();
        if (ra && rb && a->GetScene() == b->GetScene())
            return a->GetTransform().GetSiblingIndex() < b->GetTransform().GetSiblingIndex();
        return false;
    });
    std::vector<Ref<GameObject>> topRefs(tops.begin(), tops.end());
    for (auto& ref : topRefs)
        if (GameObject* go = ref.Get(); go && go->ActiveInHierarchy() && !go->IsDestroying()) Lifecycle::Activate(*go);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->_hooksDeferred) continue;
        c->_hooksDeferred = false;
        GameObject& go = c->GetGameObject();
        if (!go.ActiveInHierarchy() || go.IsDestroying()) continue;
        c->_awoken = true;
        c->Awake();
        if (go.ActiveInHierarchy()) Lifecycle::EnableComponent(*c);
    }
}

void Runtime::AddSystem(IFrameSystem& system) {
    if (_iteratingSystems > 0) {
        _pendingSystems.push_back(&system);  // joins once the current phase has walked the list
        return;
    }
    // Stable by order: systems of equal order keep their registration order.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), system.Order(),
                               [](int order, const IFrameSystem* s) { return order < s->Order(); });
    _systems.insert(at, &system);
}

void Runtime::RemoveSystem(IFrameSystem& system) {
    std::erase(_pendingSystems, &system);
    if (_iteratingSystems == 0) {
        std::erase(_systems, &system);
        return;
    }
    // A phase is walking the list: leave a hole, squeezed out when the walk ends.
    for (auto& s : _systems)
        if (s == &system) s = nullptr;
    _systemsDirty = true;
}

void Runtime::EndSystemWalk() {
    if (--_iteratingSystems > 0) return;
    if (_systemsDirty) {
        std::erase(_systems, nullptr);
        _systemsDirty = false;
    }
    if (!_pendingSystems.empty()) {
        std::vector<IFrameSystem*> pending;
        pending.swap(_pendingSystems);
        for (IFrameSystem* s : pending) AddSystem(*s);
    }
}

bool Runtime::HasSystem(const IFrameSystem& system) const noexcept {
    return std::find(_systems.begin(), _systems.end(), &system) != _systems.end() ||
           std::find(_pendingSystems.begin(), _pendingSystems.end(), &system) != _pendingSystems.end();
}

IFrameSystem& Runtime::AdoptSystem(std::unique_ptr<IFrameSystem> system) {
    assert(system);
    IFrameSystem& ref = *system;
    _ownedSystems.push_back(std::move(system));
    AddSystem(ref);
    return ref;
}

size_t Runtime::BehaviourCount() const noexcept {
    return static_cast<size_t>(std::count_if(_behaviours.begin(), _behaviours.end(), [](Component* c) { return c != nullptr; }));
}

void Runtime::Register(Component& c) {
    if (c._behaviourIndex >= 0) return;
    c._behaviourIndex = static_cast<int32_t>(_behaviours.size());
    _behaviours.push_back(&c);
}

void Runtime::Unregister(Component& c) {
    if (c._behaviourIndex < 0) return;
    _behaviours[static_cast<size_t>(c._behaviourIndex)] = nullptr;
    c._behaviourIndex = -1;
    _behavioursDirty = true;
}

void Runtime::QueueStart(Component& c) {
    if (c._startIndex >= 0) return;
    c._startIndex = static_cast<int32_t>(_startQueue.size());
    _startQueue.push_back(&c);
}

void Runtime::Unqueue(Component& c) {
    if (c._startIndex < 0) return;
    // The index may point into the scratch buffer while starts run.
    auto& list = (static_cast<size_t>(c._startIndex) < _startQueue.size() &&
                  _startQueue[static_cast<size_t>(c._startIndex)] == &c)
                     ? _startQueue
                     : _startScratch;
    if (static_cast<size_t>(c._startIndex) < list.size() && list[static_cast<size_t>(c._startIndex)] == &c)
        list[static_cast<size_t>(c._startIndex)] = nullptr;
    c._startIndex = -1;
}

void Runtime::CompactLists() {
    if (!_behavioursDirty) return;
    size_t out = 0;
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        if (Component* c = _behaviours[i]) {
            c->_behaviourIndex = static_cast<int32_t>(out);
            _behaviours[out++] = c;
        }
    }
    _behaviours.resize(out);
    _behavioursDirty = false;
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object._destroyRequested) return;
    MarkDestroying(object);
    Runtime::Current()->_destroyObjects.emplace_back(&object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    Runtime::Current()->_destroyComponents.emplace_back(&component);
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (object.ActiveInHierarchy() && !object._hooksDeferred) Deactivate(object);
    MarkDestroying(object);
    RunDestroyHooks(object);
    Transform& t = object.GetTransform();
    auto& siblings = t.Parent() ? t.Parent()->_children : object.GetScene()->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    if (Transform* parent = t.Parent()) parent->ChildrenChanged();
    owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
    GameObject& go = component.GetGameObject();
    DestroyComponentHooks(component);
    auto& list = go._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    ++go._componentsVersion;
    owned.reset();
}

void Lifecycle::MakePersistent(GameObject& object) {
    Runtime* rt = Runtime::Current();
    Transform& t = object.GetTransform();
    if (t.Parent()) return;  // only roots move; a child goes with its root
    Scene* from = object.GetScene();
    if (from == rt->_persistentScene.get()) return;
    auto it = std::find_if(from->_roots.begin(), from->_roots.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from->_roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->_roots.erase(it);
    object._scene = rt->_persistentScene.get();
    rt->_persistentScene->_roots.push_back(std::move(owned));
}

void Destroy(GameObject& object) { Lifecycle::RequestDestroy(object); }
void Destroy(Component& component) { Lifecycle::RequestDestroy(component); }
void DestroyImmediate(GameObject& object) { Lifecycle::DestroyNow(object); }
void DestroyImmediate(Component& component) { Lifecycle::DestroyNow(component); }
void DontDestroyOnLoad(GameObject& object) { Lifecycle::MakePersistent(object); }

}  // namespace Rv
