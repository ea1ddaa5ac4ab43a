#pragma once
// A UI controller owns the views below it: it caches one view per type, switches between them,
// indexes elements by their unique id, and can lift one element above the rest of the UI.
// `UIControllerBase<>` is the untyped base the master registers; `UIControllerBase<T>` makes the
// concrete controller a per-type singleton.
#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/views/UIView.h"

namespace Rv {
class Camera;
class Canvas;
class GraphicRaycaster;
}  // namespace Rv

class UIButton;

template <class T = void>
class UIControllerBase;

template <>
class UIControllerBase<void> : public Rv::Component {
public:
    static constexpr int kFocusSortingOrder = 301;

    bool _persistence = false;    ///< scene data: survives scene loads and never unregisters
    Rv::Ref<Rv::Camera> _camera;  ///< scene data
    Rv::Ref<UIElement> _uiCover;  ///< scene data, optional: dims the UI behind a focused element

    [[nodiscard]] Rv::Camera* Camera() const noexcept { return _camera.Get(); }

    /// The camera that renders `element`: its enclosing controller's camera; without one (an
    /// overlay canvas), the root canvas's camera, else the main camera; nullptr when none exists.
    [[nodiscard]] static Rv::Camera* EnclosingCamera(const Rv::Component& element);

    /// Hides the current view (waiting for its fade-out), then shows the cached view of type V, or
    /// hands it to `readyToShowCallback`, which then shows it itself.
    template <class V>
    void SwitchView(std::function<void(V&)> readyToShowCallback = nullptr) {
        UIView* view = CachedView(std::type_index(typeid(V)));
        if (!view) {
            Rv::Debug::LogError("[UIControllerBase] no view of type " + TypeName(typeid(V)));
            return;
        }
        std::function<void(UIView&)> ready;
        if (readyToShowCallback)
            ready = [cb = std::move(readyToShowCallback)](UIView& v) { cb(static_cast<V&>(v)); };
        SwitchTo(*view, std::move(ready));
    }
    /// The cached view of type V, or nullptr.
    template <class V>
    [[nodiscard]] V* GetView() const {
        return static_cast<V*>(CachedView(std::type_index(typeid(V))));
    }
    [[nodiscard]] UIView* CurrentView() const noexcept { return _currentView.Get(); }

    [[nodiscard]] UIButton* GetButtonRefByID(const std::string& id) const;
    [[nodiscard]] UIElement* GetUIElementByID(const std::string& id) const;
    /// Lifts `elem` above all other UI (its own sorting canvas and hit test), or with nullptr puts
    /// the last one back; `manageCover` also shows or hides the cover.
    void SetFocusedUIElement(UIElement* elem, bool manageCover);
    void EnableUICover(bool val);

    /// Caches views and unique elements, hides the cover and registers with the master.
    virtual void Initialize();
    [[nodiscard]] bool IsControllerInitialized() const noexcept { return _controllerInitialized; }

protected:
    void LateUpdate() override;
    /// Lets popups growing from a caller find the camera of the controller they belong to.
    static void InstallCameraResolver();

    [[nodiscard]] UIView* CachedView(std::type_index type) const;
    void SwitchTo(UIView& view, std::function<void(UIView&)> ready);

private:
    void CacheViews();
    void CacheUniqueElements();

    Rv::Ref<UIView> _currentView;
    std::map<std::type_index, Rv::Ref<UIView>> _viewsCache;
    std::map<std::string, Rv::Ref<UIElement>> _uniqueElements;
    Rv::Ref<Rv::Canvas> _tempCanvas;
    Rv::Ref<Rv::GraphicRaycaster> _tempRaycaster;
    bool _controllerInitialized = false;
};

template <class T>
class UIControllerBase : public UIControllerBase<void> {
public:
    /// The registered controller; when none is registered yet, the first of the loaded ones.
    [[nodiscard]] static T* Instance() {
        if (!s_instance) {
            std::vector<T*> found;
            for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
                for (int i = 0; i < scene->RootCount(); ++i)
                    if (Rv::GameObject* root = scene->GetRoot(i))
                        for (T* t : root->GetComponentsInChildren<T>(true))
                            if (!t->GetGameObject().IsDestroying()) found.push_back(t);
            if (!found.empty()) {
                s_instance = Rv::Ref<T>(found.front());
                if (found.size() > 1)
                    Rv::Debug::LogError("There is more than one " + TypeName(typeid(T)) + " in the scene.");
            }
        }
        return s_instance.Get();
    }

protected:
    void Awake() override {
        T* existing = s_instance.Get();
        if (existing && existing != static_cast<T*>(this)) {
            _rejected = true;
            Rv::Destroy(GetGameObject());
            return;
        }
        s_instance = Rv::Ref<T>(static_cast<T*>(this));
        InstallCameraResolver();
        if (_persistence) Rv::DontDestroyOnLoad(GetTransform().Root().GetGameObject());
    }
    void Start() override {
        if (!_rejected && !IsControllerInitialized()) Initialize();
    }
    void OnDestroy() override {
        // A rejected duplicate never registered: unregistering by type would drop the real one.
        if (_rejected || _persistence) return;
        if (s_instance.Get() != static_cast<T*>(this)) return;
        // A controller destroyed before its first frame never registered.
        if (IsControllerInitialized()) UIMasterController::Instance().UnregisterController(*this);
        s_instance.Reset();
    }
    [[nodiscard]] bool IsRejectedDuplicate() const noexcept { return _rejected; }

private:
    inline static Rv::Ref<T> s_instance;
    bool _rejected = false;
};
