#pragma once
// Scenes are builder functions registered by name; loading runs the builder between frames.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Rv {

class GameObject;
class Scene;
class Transform;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] bool IsLoaded() const noexcept { return _loaded; }
    [[nodiscard]] int RootCount() const noexcept { return static_cast<int>(_roots.size()); }
    [[nodiscard]] GameObject* GetRoot(int index) const noexcept;
    /// Creates an active root object in this scene (the usual call in scene builders).
    GameObject& CreateObject(std::string name);

private:
    friend class Runtime;
    friend class Transform;
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _loaded = false;
};

/// Reports a load's progress; `isDone` turns true once the new scene is built and active.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

class SceneManager {
public:
    /// Registers (or replaces) the builder of a scene. Process-wide, independent of the runtime.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] static bool HasScene(std::string_view name);
    [[nodiscard]] static SceneBuilder FindBuilder(std::string_view name);

    /// Empty when no scene of that name is registered. The swap happens at the end of the frame.
    [[nodiscard]] static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                                        LoadSceneMode mode);
    /// Removes an additively loaded scene at the end of the frame; empty when none is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    [[nodiscard]] static bool IsSceneLoaded(std::string_view name);
    [[nodiscard]] static Scene* GetActiveScene();
    [[nodiscard]] static Scene* GetSceneByName(std::string_view name);
    /// Loaded scenes in load order, then the scene of objects that survive loads.
    [[nodiscard]] static std::vector<Scene*> LoadedScenes();
};

/// A template: a builder that fills a fresh root object.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

/// Builds a fresh copy of `prefab` under `parent` (or at the root of the active scene). Hooks run
/// once the whole tree is built.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace Rv
