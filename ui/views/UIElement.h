#pragma once
// Base of every visible widget: show and hide with events connected only while visible, a
// unique id for lookups, and the camera-visibility and world-snapping helpers.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rv {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Rv

class UIElement : public Rv::Component {
public:
    std::string uniqueID;  ///< scene data; the key under which a controller indexes the element

    virtual void Initialize();
    virtual void Show();
    virtual void Refresh() {}
    virtual void AddEvents() {}
    virtual void RemoveEvents() {}
    virtual void Hide();
    /// Layer 5 when visible, 10 when hidden from cameras that exclude that layer (recording).
    virtual void SetVisibleForCamera(bool val);
    virtual void OnOrientationChange() {}

    [[nodiscard]] bool IsVisible() const noexcept { return _isVisible; }
    [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }
    [[nodiscard]] bool IsVisibleForCamera() const noexcept { return _isVisibleForCamera; }

    [[nodiscard]] Rv::RectTransform& rectTransform();
    /// The rectangle of the nearest canvas above, or nullptr.
    [[nodiscard]] Rv::RectTransform* ParentCanvasRect();
    /// The screen point of the rectangle's world position.
    [[nodiscard]] glm::vec2 ScreenPosition();
    /// Places the element over a world point (`camera` defaults to the main camera), upright.
    void SnapToWorldPosition(const glm::vec3& worldPos, Rv::Camera* camera = nullptr);
    /// Moves `snapped` over the viewport point of `world` in `camera`, on a canvas of `canvas`'s
    /// size, upright against the camera's roll; a point behind the camera sends it
    /// `kBehindCameraOffset` canvas sizes away instead of mirroring it onto the view.
    static void SnapRectToWorldPosition(Rv::RectTransform& snapped, const Rv::RectTransform& canvas,
                                        const Rv::Camera& camera, const glm::vec3& world);
    static constexpr float kBehindCameraOffset = 100.0f;

    static constexpr int kUiLayer = 5;
    static constexpr int kHiddenLayer = 10;

protected:
    void SetIsVisible(bool v) noexcept { _isVisible = v; }
    void MarkInitialized() noexcept { _initialized = true; }

private:
    Rv::Ref<Rv::RectTransform> _rectTransform;
    Rv::Ref<Rv::RectTransform> _parentCanvasRect;
    Rv::Ref<Rv::Canvas> _tempCanvas;
    bool _isVisibleForCamera = true;
    bool _isVisible = false;
    bool _initialized = false;
};
