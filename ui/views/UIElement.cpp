/*
 * The base for showing, hiding and placing UI elements. Show initializes on first use, activates
 * the object and connects events; Hide undoes this in reverse. Visibility for the camera is a
 * separate state, kept through layers, so an element can be active yet hidden from the camera.
 */
#include "ui/views/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

void UIElement::Initialize() { _initialized = true; }

void UIElement::Show() {
    if (_isVisible) {
        Refresh();
        return;
    }
    if (!_initialized) Initialize();
    GetGameObject().SetActive(true);
    AddEvents();
    _isVisible = true;
}

void UIElement::Hide() {
    // Events are connected after initialization, so there are none to remove here.
    if (!_initialized) {
        GetGameObject().SetActive(false);
        return;
    }
    RemoveEvents();
    GetGameObject().SetActive(false);
    _isVisible = false;
}

Rv::RectTransform& UIElement::rectTransform() {
    if (!_rectTransform) _rectTransform = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(GetGameObject()));
    return *_rectTransform;
}

// Finds the nearest canvas above the element; one on the element itself does not count. The result
// is cached, so moving to another canvas does not update it. A failed search returns null and is
// repeated on the next call.
Rv::RectTransform* UIElement::ParentCanvasRect() {
    if (!_parentCanvasRect) {
        for (Rv::Transform* t = GetTransform().Parent(); t; t = t->Parent())
            if (t->GetGameObject().GetComponent<Rv::Canvas>()) {
                _parentCanvasRect = Rv::Ref<Rv::RectTransform>(&Rv::RectTransform::Of(t->GetGameObject()));
                break;
            }
    }
    return _parentCanvasRect.Get();
}

glm::vec2 UIElement::ScreenPosition() { return Rv::RectTransformUtility::WorldToScreenPoint(GetTransform().Position()); }

namespace {
void SetLayerRecursive(Rv::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        SetLayerRecursive(go.GetTransform().GetChild(i)->GetGameObject(), layer);
}
}  // namespace

// Hiding gives the element a canvas of its own and moves its whole subtree to the hidden layer.
// Showing again removes that canvas and puts the subtree on the UI layer, whatever layers its
// objects had before.
void UIElement::SetVisibleForCamera(bool val) {
    if (val == _isVisibleForCamera) return;
    _isVisibleForCamera = val;
    if (!val) {
        if (!_tempCanvas) _tempCanvas = Rv::Ref<Rv::Canvas>(GetGameObject().AddComponent<Rv::Canvas>());
    } else if (_tempCanvas) {
        Rv::Destroy(*_tempCanvas);
        _tempCanvas.Reset();
    }
    SetLayerRecursive(GetGameObject(), val ? kUiLayer : kHiddenLayer);
}

void UIElement::SnapToWorldPosition(const glm::vec3& worldPos, Rv::Camera* camera) {
    if (!camera) camera = Rv::Camera::Main();
    Rv::RectTransform* canvasRect = ParentCanvasRect();
    // Without a camera or a parent canvas the element keeps its place.
    if (!camera || !canvasRect) return;
    SnapRectToWorldPosition(rectTransform(), *canvasRect, *camera, worldPos);
}

void UIElement::SnapRectToWorldPosition(Rv::RectTransform& snapped, const Rv::RectTransform& canvas,
                                        const Rv::Camera& camera, const glm::vec3& world) {
    const glm::vec3 v = camera.WorldToViewportPoint(world);
    // The offset is measured from the viewport's centre: (0.75, 0.5) on a 1000 by 600 canvas gives
    // (250, 0). A negative z means the point is behind the camera, where its projection would
    // mislead, so a fixed offset is used.
    const glm::vec2 factor = v.z < 0.0f ? glm::vec2(kBehindCameraOffset) : glm::vec2(v.x - 0.5f, v.y - 0.5f);
    snapped.SetAnchoredPosition(factor * canvas.GetRect().Size());
    const float roll = Rv::EulerAngles(camera.GetTransform().Rotation()).z;
    // Turns against the camera's roll: a roll of 10 degrees gives -10.
    snapped.GetTransform().SetRotation(Rv::Euler(0.0f, 0.0f, -roll));
}
