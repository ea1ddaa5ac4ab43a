/*
 * Implements the untyped half of a UI controller: finding its views and elements, switching views,
 * and raising one element above the others. Initialize fills the two caches, and later lookups
 * read only these, so views or elements added afterwards are not found until it fills them again.
 * SwitchTo chains the hiding of the old view to the showing of the new one through a callback.
 * Focus state lives in the temporary canvas and raycaster, which SetFocusedUIElement creates and
 * LateUpdate watches over.
 */
#include "ui/controllers/UIControllerBase.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/widgets/UIButton.h"

void UIControllerBase<void>::Initialize() {
    // The typed Start reads this flag to avoid a second run, and OnDestroy reads it to decide
    // whether there is a registration to remove.
    _controllerInitialized = true;
    CacheViews();
    CacheUniqueElements();
    if (_uiCover) _uiCover->Hide();
    UIMasterController::Instance().RegisterController(*this);
}

Rv::Camera* UIControllerBase<void>::EnclosingCamera(const Rv::Component& element) {
    const Rv::GameObject& go = element.GetGameObject();
    // A controller without a camera does not end the search; the canvas is tried next.
    if (const auto* controller = go.GetComponentInParent<UIControllerBase<void>>())
        if (Rv::Camera* camera = controller->Camera()) return camera;
    if (auto* canvas = go.GetComponentInParent<Rv::Canvas>()) {
        Rv::Canvas& root = canvas->RootCanvas();
        if (root.renderMode != Rv::RenderMode::ScreenSpaceOverlay && root.worldCamera)
            return root.worldCamera.Get();
    }
    return Rv::Camera::Main();
}

// Every controller installs the same stateless resolver; installing it again is harmless.
void UIControllerBase<void>::InstallCameraResolver() {
    TransformationUIElementAnimator::SetCameraResolver(
        [](const Rv::Component& animator) { return EnclosingCamera(animator); });
}

void UIControllerBase<void>::CacheViews() {
    // Forgotten along with the cache, so the first switch after this has no old view to wait for.
    _currentView.Reset();
    _viewsCache.clear();
    for (UIView* view : GetGameObject().GetComponentsInChildren<UIView>(true)) {
        // The key is the exact run-time type, which makes the static casts in GetView and
        // SwitchView valid. A view is therefore not found under its base class. The first view of
        // a type wins, and later ones are neither cached nor hidden.
        const std::type_index type(typeid(*view));
        if (_viewsCache.contains(type)) continue;
        _viewsCache.emplace(type, Rv::Ref<UIView>(view));
        // Not yet initialized: this only deactivates it, without a sound.
        view->Hide(nullptr, false);
    }
}

void UIControllerBase<void>::CacheUniqueElements() {
    _uniqueElements.clear();
    for (UIElement* element : GetGameObject().GetComponentsInChildren<UIElement>(true))
        if (!element->uniqueID.empty())
            _uniqueElements.try_emplace(element->uniqueID, Rv::Ref<UIElement>(element));
}

UIView* UIControllerBase<void>::CachedView(std::type_index type) const {
    auto it = _viewsCache.find(type);
    return it == _viewsCache.end() ? nullptr : it->second.Get();
}

void UIControllerBase<void>::SwitchTo(UIView& view, std::function<void(UIView&)> ready) {
    // Hiding may finish much later, so both the controller and the target are held by reference
    // and tested again in the callback.
    const Rv::Ref<UIControllerBase<void>> self(this);
    const Rv::Ref<UIView> target(&view);
    auto proceed = [self, target, ready = std::move(ready)] {
        if (!self || !target) return;
        // Until the old view has finished hiding, CurrentView() still returns it. A switch from A
        // to B thus reports A during the fade and B afterwards.
        self->_currentView = target;
        if (ready)
            ready(*target);
        else
            target->Show(nullptr, false);
    };
    if (UIView* current = _currentView.Get())
        current->Hide(std::move(proceed), false);
    else
        proceed();
}

UIButton* UIControllerBase<void>::GetButtonRefByID(const std::string& id) const {
    return dynamic_cast<UIButton*>(GetUIElementByID(id));
}

UIElement* UIControllerBase<void>::GetUIElementByID(const std::string& id) const {
    auto it = _uniqueElements.find(id);
    return it == _uniqueElements.end() ? nullptr : it->second.Get();
}

void UIControllerBase<void>::SetFocusedUIElement(UIElement* elem, bool manageCover) {
    if (elem) {
        // An element that already has a canvas keeps its own sorting order and is not raised to
        // the focus order.
        Rv::GameObject& go = elem->GetGameObject();
        // Only what is added here is removed again; an element's own canvas stays.
        if (!go.GetComponent<Rv::Canvas>())
            _tempCanvas = Rv::Ref<Rv::Canvas>(go.AddComponent<Rv::Canvas>([](Rv::Canvas& c) {
                c.overrideSorting = true;
                c.sortingOrder = kFocusSortingOrder;
                c.sortingLayerName = "UI";
            }));
        if (!go.GetComponent<Rv::GraphicRaycaster>())
            _tempRaycaster = Rv::Ref<Rv::GraphicRaycaster>(go.AddComponent<Rv::GraphicRaycaster>());
        if (manageCover) EnableUICover(true);
        return;
    }
    if (_tempRaycaster) Rv::Destroy(*_tempRaycaster);
    if (_tempCanvas) Rv::Destroy(*_tempCanvas);
    // Cleared right away so that LateUpdate no longer touches the removed canvas, and a repeated
    // call with nullptr destroys nothing.
    _tempRaycaster.Reset();
    _tempCanvas.Reset();
    if (manageCover) EnableUICover(false);
}

void UIControllerBase<void>::EnableUICover(bool val) {
    if (!_uiCover) return;
    if (val)
        _uiCover->Show();
    else
        _uiCover->Hide();
}

void UIControllerBase<void>::LateUpdate() {
    // The engine may reset a nested canvas's sorting; the focused element keeps its own.
    if (_tempCanvas && !_tempCanvas->overrideSorting) _tempCanvas->overrideSorting = true;
}
