/*
 * Keeps the process-wide table of scene builders and turns load and unload requests into entries
 * in the current runtime's queue. A request checks the name first, then returns an AsyncOperation
 * shared with the queued entry; the request itself builds or removes nothing. Lookups by name read
 * the runtime's scene list and skip scenes not flagged as loaded. Object creation goes through
 * GameObject::Create, with the target scene or a build scope set up around the call.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Rv {
namespace {
// Built on first use, so registering from a static initialiser works. std::less<> lets find take a
// string_view without making a string.
std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry() {
    static std::map<std::string, SceneBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    // Roots in reverse, so later objects (which may refer to earlier ones) go first.
    while (!_roots.empty()) _roots.pop_back();
}

GameObject* Scene::GetRoot(int index) const noexcept {
    if (index < 0 || index >= RootCount()) return nullptr;
    return _roots[static_cast<size_t>(index)].get();
}

GameObject& Scene::CreateObject(std::string name) {
    Runtime* rt = Runtime::Current();
    // Create receives no scene, so the target is passed through _activeScene and the old value put
    // back afterwards.
    Scene* previous = rt->_activeScene;
    rt->_activeScene = this;
    GameObject& go = GameObject::Create(std::move(name));
    rt->_activeScene = previous;
    return go;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return SceneRegistry().find(name) != SceneRegistry().end(); }

SceneBuilder SceneManager::FindBuilder(std::string_view name) {
    auto it = SceneRegistry().find(name);
    // An unknown name yields an empty function, which tests false.
    return it == SceneRegistry().end() ? SceneBuilder{} : it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Runtime* rt = Runtime::Current();
    if (!rt || !HasScene(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    rt->_loads.push_back({std::string(name), mode, false, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Runtime* rt = Runtime::Current();
    if (!rt || !IsSceneLoaded(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    rt->_loads.push_back({std::string(name), LoadSceneMode::Additive, true, op});
    return op;
}

bool SceneManager::IsSceneLoaded(std::string_view name) { return GetSceneByName(name) != nullptr; }

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->_activeScene : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const auto& s : rt->_scenes)
        if (s->_loaded && s->_name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    Runtime* rt = Runtime::Current();
    if (!rt) return out;
    for (const auto& s : rt->_scenes)
        if (s->_loaded) out.push_back(s.get());
    // Appended without a _loaded check, so the list has at least this entry whenever a runtime
    // exists.
    out.push_back(rt->_persistentScene.get());
    return out;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    // Opened before Create so that the root's hooks wait too; an Instantiate nested in
    // prefab.build only deepens this scope.
    Runtime::BuildScope scope;
    GameObject& root = GameObject::Create(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    return root;
}

}  // namespace Rv
