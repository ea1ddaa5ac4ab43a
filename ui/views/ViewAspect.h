#pragma once
// What full-screen views and popups share: the canvas-scaler weight chosen for the screen's
// aspect ratio and orientation, the escape-key subscription and the show and hide sounds.
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"

namespace Rv {
class CanvasScaler;
class GameObject;
}  // namespace Rv

class ViewAspect {
public:
    bool _viewOrientationChangeEnabled = false;  ///< scene data: the view follows device rotation
    Rv::ScreenOrientation _orientation = Rv::ScreenOrientation::Portrait;  ///< scene data

    /// Finds the canvas scaler on `owner` and, with one, prepares the weight for the screen.
    void Initialize(Rv::GameObject& owner);
    /// Landscape-left views take the configured horizontal weight; others match the width on
    /// screens taller than 16:9 and the height otherwise.
    void PrepareForAspectRatio(bool apply);
    /// -1 restores the weight computed for this view.
    void OverrideMatchWidthOrHeight(float val);
    void RecordOrientation() noexcept;
    /// The per-frame check; true when the orientation changed and the view should re-lay itself.
    [[nodiscard]] bool CheckOrientation();

    [[nodiscard]] float DefaultScalerMatch() const noexcept { return _defaultScalerMatch; }
    [[nodiscard]] Rv::CanvasScaler* Scaler() const noexcept { return _canvasScaler.Get(); }
    [[nodiscard]] Rv::ScreenOrientation PreviousOrientation() const noexcept { return _previousOrientation; }

    /// Connects `handler` to the global escape key, once however often called.
    void SubscribeEscape(std::function<void()> handler);
    void UnsubscribeEscape() noexcept { _escapeConnection.Disconnect(); }
    /// The press being handled is taken: views asked after this one leave it alone.
    static void ConsumeEscape();

    static void PlaySound(std::string_view clip);

private:
    Rv::Ref<Rv::CanvasScaler> _canvasScaler;
    Rv::ScreenOrientation _previousOrientation = Rv::ScreenOrientation::Portrait;
    float _defaultScalerMatch = 0.0f;
    Rv::ScopedConnection _escapeConnection;
};
