#pragma once
// What every scene shares: the loading view, the common dialog, the safe-area rectangle and the
// screen metrics. It survives scene loads and is the loading-view host levels talk to.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/app/LoadingScreen.h"
#include "engine/math/Rect.h"
#include "ui/controllers/UIControllerBase.h"

namespace Rv {
class AudioListener;
class CanvasScaler;
class RectTransform;
}  // namespace Rv
class CommonDialog;
class DialogContext;
class ScreenRatioProcessor;

class CommonUI : public UIControllerBase<CommonUI>, public Tenvar::ILoadingViewHost {
public:
    using Action = std::function<void()>;

    // Scene data.
    Rv::Ref<Rv::AudioListener> _audioListener;
    Rv::Ref<Rv::RectTransform> _screenSizeDeltaCanvas;  ///< the root canvas rectangle
    Rv::Ref<Rv::RectTransform> _safeAreaRect;
    Rv::Ref<ScreenRatioProcessor> _screenRatioProcessor;
    Rv::Ref<LoadingView> _loadingView;
    Rv::Ref<CommonDialog> _commonDialog;
    Rv::Ref<Rv::CanvasScaler> _canvasScaler;

    CommonUI() { _persistence = true; }

    /// `completeCallback` runs once the view is fully shown (at once when it already shows).
    void ShowLoadingView(Action completeCallback) override;
    void HideLoadingView(Action completeCallback) override;
    void ShowSceneLoadFailed() override;

    void ShowCommonDialog(const std::string& message, Rv::RectTransform* callerRect = nullptr);
    void ShowCommonDialog(const std::string& message, Action confirmCallback, Action declineCallback,
                          Rv::RectTransform* callerRect = nullptr);
    void ShowCommonDialog(const DialogContext& context, Rv::RectTransform* callerRect = nullptr);

    /// The root canvas's size in reference units.
    [[nodiscard]] glm::vec2 ScreenSizeDelta() const;
    [[nodiscard]] Rv::RectTransform* SafeAreaRect() const noexcept { return _safeAreaRect.Get(); }
    [[nodiscard]] ScreenRatioProcessor* GetScreenRatioProcessor() const noexcept {
        return _screenRatioProcessor.Get();
    }
    /// The scaler's fallback DPI, or 96 without a scaler.
    [[nodiscard]] float ScreenDPI() const noexcept;
    [[nodiscard]] Rv::AudioListener* AudioListener() const noexcept { return _audioListener.Get(); }
    [[nodiscard]] CommonDialog* Dialog() const noexcept { return _commonDialog.Get(); }
    /// Fits the safe-area rectangle to the device's safe area.
    void ApplySafeArea();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Rv::Rect _appliedSafeArea{};
    glm::ivec2 _appliedScreen{0, 0};
};
