#pragma once
// Components that keep canvas layouts right on every phone: edges clear of the notch, the screen
// turned between portrait and landscape when allowed, the scaler's match chosen by the screen's
// shape, wider side insets on squat screens, and an orthographic camera sized to the screen.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"

namespace Rv {
class Camera;
class CanvasScaler;
class RectTransform;
}  // namespace Rv

/// Screens taller than 16:9 match the width (0), others the height (1).
[[nodiscard]] float CanvasMatchForScreen(float width, float height) noexcept;

/// Moves one edge of its rectangle clear of the screen's notch while the screen is in the target
/// orientation, and back when it leaves it.
class SafeAreaRectTransformOffset : public Rv::Component {
public:
    enum class Edge { TOP = 0, BOTTOM = 1 };

    // Scene data.
    Rv::ScreenOrientation _targetOrientation = Rv::ScreenOrientation::Portrait;
    Edge _targetEdge = Edge::TOP;
    Rv::Ref<Rv::RectTransform> _rectTransform;  ///< empty: its own

    void UpdateOffsetTop();
    void UpdateOffsetBottom();
    [[nodiscard]] bool IsOffsetSet() const noexcept { return _isOffsetSet; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    [[nodiscard]] Rv::RectTransform* Rect();
    void Initialize();
    void Apply();
    [[nodiscard]] bool InTargetOrientation() const noexcept;

    bool _isOffsetSet = false;
    bool initialized = false;
    bool _wasInTarget = false;
    glm::vec2 _originalOffsetMax{0.0f};
    glm::vec2 _originalOffsetMin{0.0f};
};

/// Lets the screen follow the device between portrait and landscape-left, when the app and the
/// view allow it; the level's close puts it back in portrait.
class ScreenOrientationController : public Rv::Component {
public:
    // Scene data.
    bool _viewOrientationChangeEnabled = false;
    Rv::ScreenOrientation _orientation = Rv::ScreenOrientation::Portrait;
    bool _enableOnAwake = true;

    void Enable() noexcept { _isEnabled = true; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnBeforeLevelClose();

    bool _isEnabled = false;
    Rv::ScopedConnection _beforeCloseConnection;
};

/// Sets the canvas scaler's match from the screen's shape whenever enabled.
class CanvasMatchWidthOrHeight : public Rv::Component {
public:
    Rv::Ref<Rv::CanvasScaler> _canvasScaler;  ///< empty: the one on its object

protected:
    void OnEnable() override;
};

/// Sets the match once, remembers it, and lets a view override it for a while.
class CanvasScalerAspectRatio : public Rv::Component {
public:
    Rv::Ref<Rv::CanvasScaler> _canvasScaler;  ///< empty: the one on its object

    /// `value` -1: back to the remembered match.
    void OverrideMatchWidthOrHeight(float value);
    [[nodiscard]] float RememberedMatch() const noexcept { return _match; }

protected:
    void OnEnable() override;

private:
    float _match = 1.0f;
    bool _set = false;
};

/// Widens the side insets of a layout (or a rectangle) on squat portrait screens.
class OffsetByScreenRatio : public Rv::Component {
public:
    float defaultOffsetLeft = 100.0f;
    float maxOffsetLeft = 200.0f;
    float defaultOffsetRight = 0.0f;
    float maxOffsetRight = 0.0f;

    /// 0 on a 9:16 (or taller) portrait screen, 1 on a 3:4 (or squatter) one.
    [[nodiscard]] static float Squatness(float width, float height) noexcept;

protected:
    void OnEnable() override;
};

/// Sizes the orthographic camera on its object to a width or a height of the world.
class WebCameraScaler : public Rv::Component {
public:
    void FitSizeToWidth(float width);
    void FitSizeToHeight(float height);
};
