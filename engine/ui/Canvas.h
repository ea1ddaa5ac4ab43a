#pragma once
// The root of a UI tree. A root canvas in screen space covers the screen: its world space is the
// screen in pixels, its rectangle the screen in canvas units (pixels / scale factor). Each
// enabled canvas is a frame system; in the late-update phase a root canvas sizes itself to the
// screen and rebuilds the layout below it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Rv {

class Camera;  // provided by the render layer
class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
std::string_view EnumName(RenderMode m) noexcept;

class Canvas final : public Component, private IFrameSystem {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// A nested canvas sorts by its own order only with this set; otherwise by its root's.
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    /// Camera mode: the camera that draws the canvas (raycasts treat it like an overlay).
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    float scaleFactor = 1.0f;  ///< without a CanvasScaler

    [[nodiscard]] bool IsRootCanvas() const noexcept;
    [[nodiscard]] Canvas& RootCanvas() noexcept;
    /// The scale applied to the root canvas (pixels per canvas unit).
    [[nodiscard]] float ScaleFactor() const noexcept { return _appliedScale; }
    [[nodiscard]] int EffectiveSortingOrder() noexcept;
    /// Sizes a root screen-space canvas to the screen now (it also happens every late update).
    void RefreshScreenRect();

    /// The enabled canvases, in the order they were enabled. Valid until the next enable/disable.
    [[nodiscard]] static std::vector<Canvas*> EnabledCanvases();
    /// The same into `out` (cleared first), for a caller that keeps its buffer.
    static void EnabledCanvases(std::vector<Canvas*>& out);
    /// The nearest canvas at or above `object`, or nullptr.
    [[nodiscard]] static Canvas* Of(const GameObject& object) noexcept;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Layout; }
    void OnLateUpdatePhase() override;
    void Unregister() noexcept;

    float _appliedScale = 1.0f;
    bool _registered = false;
    bool _applied = false;
    glm::vec2 _appliedScreen{0.0f};
    Ref<CanvasScaler> _scaler;  // looked up again when the object's components change
    uint32_t _scalerVersion = UINT32_MAX;
};

}  // namespace Rv
