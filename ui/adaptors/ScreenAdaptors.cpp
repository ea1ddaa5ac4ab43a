/*
 * Fits canvases, rectangles and the camera to the screen's shape and orientation. Most of the work
 * happens on enabling; the safe-area and orientation components also poll in Update, the first
 * acting only when the orientation flips. The canvas and inset parts share the height-to-width
 * ratio and the 16:9 threshold. The safe-area part keeps the original offsets, so that a shift can
 * be undone exactly.
 */
#include "ui/adaptors/ScreenAdaptors.h"

#include "core/app/AppConfig.h"
#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/controllers/UIMasterController.h"

namespace {

constexpr float kTall = 1.7777778f;    // 16:9
constexpr float kSquat = 1.3333334f;   // 4:3

// Reduces the device state to two values, so a component whose target is some other orientation
// never counts as being in it.
Rv::ScreenOrientation CurrentOrientation() noexcept {
    return UIMasterController::IsDeviceOrientationLandscape() ? Rv::ScreenOrientation::LandscapeLeft
                                                              : Rv::ScreenOrientation::Portrait;
}

// The assigned scaler wins over the one on the owner's object; callers check the result for null.
Rv::CanvasScaler* ScalerOf(const Rv::Ref<Rv::CanvasScaler>& ref, const Rv::Component& owner) {
    if (Rv::CanvasScaler* s = ref.Get()) return s;
    return owner.GetGameObject().GetComponent<Rv::CanvasScaler>();
}

float ScreenRatio() noexcept {
    const float w = static_cast<float>(Rv::Screen::Width());
    // A zero width counts as 16:9, which gives no extra inset in OffsetByScreenRatio.
    return w > 0.0f ? static_cast<float>(Rv::Screen::Height()) / w : kTall;
}

}  // namespace

float CanvasMatchForScreen(float width, float height) noexcept {
    // Compared in float: a 1080 x 1920 screen sits exactly on the threshold and matches the height.
    if (width <= 0.0f) return 1.0f;
    // 1170 x 2532 has a ratio of about 2.16 and gives 0; 1536 x 2048 has about 1.33 and gives 1.
    return height / width > kTall ? 0.0f : 1.0f;
}

// --- SafeAreaRectTransformOffset ---

Rv::RectTransform* SafeAreaRectTransformOffset::Rect() {
    if (Rv::RectTransform* rt = _rectTransform.Get()) return rt;
    return GetGameObject().GetComponent<Rv::RectTransform>();
}

void SafeAreaRectTransformOffset::Initialize() {
    // The originals are taken once, before any shift. Taking them again while shifted would make
    // the shift part of the resting place. Without a rectangle the flag stays false, so a later
    // call tries again.
    if (initialized) return;
    Rv::RectTransform* rt = Rect();
    if (!rt) return;
    _originalOffsetMax = rt->OffsetMax();
    _originalOffsetMin = rt->OffsetMin();
    initialized = true;
}

bool SafeAreaRectTransformOffset::InTargetOrientation() const noexcept {
    return CurrentOrientation() == _targetOrientation;
}

void SafeAreaRectTransformOffset::OnEnable() {
    _wasInTarget = InTargetOrientation();
    Apply();
}

void SafeAreaRectTransformOffset::Update() {
    const bool inTarget = InTargetOrientation();
    // Apply runs only when the orientation enters or leaves the target, not on each frame.
    if (inTarget == _wasInTarget) return;
    _wasInTarget = inTarget;
    Apply();
}

void SafeAreaRectTransformOffset::Apply() {
    if (_targetEdge == Edge::TOP)
        UpdateOffsetTop();
    else
        UpdateOffsetBottom();
}

void SafeAreaRectTransformOffset::UpdateOffsetTop() {
    const float offset = UIMasterController::SafeAreaTopOffset();  // at most 0
    Initialize();
    Rv::RectTransform* rt = Rect();
    if (!rt || !initialized) return;
    if (InTargetOrientation()) {
        // _isOffsetSet survives disabling, so enabling again does not repeat the shift.
        if (_isOffsetSet || offset == 0.0f) return;
        // The offset is negative, so adding it to the maximum lowers the top edge and subtracting
        // it from the minimum moves the left edge right: with -44 and originals of 0, the top goes
        // to -44 or the left to 44.
        if (_targetOrientation == Rv::ScreenOrientation::Portrait)
            rt->SetOffsetMax({_originalOffsetMax.x, _originalOffsetMax.y + offset});  // below the notch
        else
            rt->SetOffsetMin({_originalOffsetMin.x - offset, _originalOffsetMin.y});  // the notch is at the left
        _isOffsetSet = true;
    } else if (_isOffsetSet) {
        // Both corners are put back, whichever of them was moved.
        rt->SetOffsetMax(_originalOffsetMax);
        rt->SetOffsetMin(_originalOffsetMin);
        _isOffsetSet = false;
    }
}

void SafeAreaRectTransformOffset::UpdateOffsetBottom() {
    const float offset = UIMasterController::SafeAreaBottomOffset();  // at most 0
    Initialize();
    Rv::RectTransform* rt = Rect();
    if (!rt || !initialized) return;
    if (InTargetOrientation()) {
        if (_isOffsetSet || offset == 0.0f) return;
        // The edge moves away from the screen's edge, above the home indicator (to its left in landscape).
        if (_targetOrientation == Rv::ScreenOrientation::Portrait)
            rt->SetOffsetMin({_originalOffsetMin.x, _originalOffsetMin.y - offset});
        else
            rt->SetOffsetMax({_originalOffsetMax.x + offset, _originalOffsetMax.y});
        _isOffsetSet = true;
    } else if (_isOffsetSet) {
        rt->SetOffsetMax(_originalOffsetMax);
        rt->SetOffsetMin(_originalOffsetMin);
        _isOffsetSet = false;
    }
}

// --- ScreenOrientationController ---

void ScreenOrientationController::Awake() {
    // A fixed orientation is set only for views that do not follow the device; AutoRotation leaves
    // the screen alone.
    if (!_viewOrientationChangeEnabled && _orientation != Rv::ScreenOrientation::AutoRotation &&
        _orientation != Rv::Screen::Orientation())
        Rv::Screen::SetOrientation(_orientation);
}

void ScreenOrientationController::Start() {
    if (_enableOnAwake) _isEnabled = true;
    if (auto* level = Tenvar::LevelController::Instance())
        _beforeCloseConnection = level->onBeforeLevelClose.Subscribe([this] { OnBeforeLevelClose(); }, *this);
}

void ScreenOrientationController::Update() {
    const auto* config = Tenvar::Engine::AppManager::Config();
    if (!_isEnabled || !config || !config->OrientationChangeEnabled() || !_viewOrientationChangeEnabled) return;
    // When the device reports neither orientation, the screen keeps the one it has.
    if (UIMasterController::IsDeviceOrientationPortrait())
        Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
    else if (UIMasterController::IsDeviceOrientationLandscape())
        Rv::Screen::SetOrientation(Rv::ScreenOrientation::LandscapeLeft);
}

void ScreenOrientationController::OnBeforeLevelClose() {
    _beforeCloseConnection.Disconnect();
    // Must be cleared along with the turn to portrait, or the next Update could turn the screen
    // back to landscape. Following resumes only after Enable().
    _isEnabled = false;
    Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
}

// --- canvas match ---

void CanvasMatchWidthOrHeight::OnEnable() {
    if (Rv::CanvasScaler* scaler = ScalerOf(_canvasScaler, *this))
        scaler->matchWidthOrHeight =
            CanvasMatchForScreen(static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height()));
}

void CanvasScalerAspectRatio::OnEnable() {
    // Runs once, so enabling the object again does not wipe out an override.
    if (_set) return;
    _match = CanvasMatchForScreen(static_cast<float>(Rv::Screen::Width()), static_cast<float>(Rv::Screen::Height()));
    _set = true;
    if (Rv::CanvasScaler* scaler = ScalerOf(_canvasScaler, *this)) scaler->matchWidthOrHeight = _match;
}

void CanvasScalerAspectRatio::OverrideMatchWidthOrHeight(float value) {
    // -1 is an exact marker; any other value, 0 included, is written as it is.
    if (Rv::CanvasScaler* scaler = ScalerOf(_canvasScaler, *this)) scaler->matchWidthOrHeight = value == -1.0f ? _match : value;
}

// --- OffsetByScreenRatio ---

float OffsetByScreenRatio::Squatness(float width, float height) noexcept {
    if (width <= 0.0f) return 0.0f;
    // The range runs downward from kTall to kSquat, so a smaller ratio gives a larger result: 1000
    // x 1500 has 1.5, which gives about 0.625.
    return Rv::InverseLerp(kTall, kSquat, height / width);
}

void OffsetByScreenRatio::OnEnable() {
    // In landscape the insets stay as they were.
    if (!UIMasterController::IsDeviceOrientationPortrait()) return;
    const float k = Rv::InverseLerp(kTall, kSquat, ScreenRatio());
    auto* group = GetGameObject().GetComponent<Rv::LayoutGroup>();
    auto* rt = GetGameObject().GetComponent<Rv::RectTransform>();
    // A default of 0 switches this side off, whatever its maximum. Otherwise 100 and 200 at k =
    // 0.5 give 150, written to the layout group if there is one, else to the rectangle.
    if (defaultOffsetLeft != 0.0f) {
        const float left = Rv::Lerp(defaultOffsetLeft, maxOffsetLeft, k);
        if (group)
            group->padding.left = left;
        else if (rt)
            rt->SetOffsetMin({left, rt->OffsetMin().y});
    }
    if (defaultOffsetRight != 0.0f) {
        // The rectangle takes the inset negated, since its right edge moves inward as the maximum
        // offset falls: 60 becomes -60.
        const float right = Rv::Lerp(defaultOffsetRight, maxOffsetRight, k);
        if (group)
            group->padding.right = right;
        else if (rt)
            rt->SetOffsetMax({-right, rt->OffsetMax().y});
    }
}

// --- WebCameraScaler ---

void WebCameraScaler::FitSizeToWidth(float width) {
    auto* camera = GetGameObject().GetComponent<Rv::Camera>();
    const float w = static_cast<float>(Rv::Screen::Width());
    // The orthographic size is half the visible height, so the width is first turned into a
    // height: 10 units on 1080 x 1920 give 10 * 1920 / 1080 * 0.5, about 8.89.
    if (camera && w > 0.0f) camera->orthographicSize = width * static_cast<float>(Rv::Screen::Height()) / w * 0.5f;
}

void WebCameraScaler::FitSizeToHeight(float height) {
    if (auto* camera = GetGameObject().GetComponent<Rv::Camera>()) camera->orthographicSize = height * 0.5f;
}
