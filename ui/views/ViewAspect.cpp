/*
 * Chooses how a canvas scaler weighs width against height and passes orientation, escape and sound
 * requests to the application's services. Initialize looks up the scaler and computes the default
 * weight, which the orientation check later receives. Config, scenes, input and audio are fetched
 * at the time of use and tested for null, so a call made without one falls back or does nothing.
 */
#include "ui/views/ViewAspect.h"

#include "core/app/AppManager.h"
#include "core/scenes/RedvaleScenesController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "input/GlobalInput.h"
#include "services/audio/RedvaleAudioManager.h"
#include "ui/controllers/ScreenRatioProcessor.h"
#include "ui/controllers/UIMasterController.h"

using Tenvar::Engine::AppManager;

void ViewAspect::Initialize(Rv::GameObject& owner) {
    _canvasScaler = Rv::Ref<Rv::CanvasScaler>(owner.GetComponent<Rv::CanvasScaler>());
    if (_canvasScaler) PrepareForAspectRatio(true);
}

void ViewAspect::PrepareForAspectRatio(bool apply) {
    float match = 0.0f;
    if (_orientation == Rv::ScreenOrientation::LandscapeLeft) {
        const auto* config = AppManager::Config();
        match = config ? config->DefaultHorizontalCanvasScalerValue() : 0.6f;
    } else {
        // The comparison is strict: a screen at exactly the 16:9 ratio gets 1 and matches the
        // height.
        match = UIMasterController::ScreenRatio() > UIMasterController::kRatio16x9 ? 0.0f : 1.0f;
    }
    // Stored even when nothing is applied, so a later override of -1 has a weight to return to.
    _defaultScalerMatch = match;
    if (apply && _canvasScaler) _canvasScaler->matchWidthOrHeight = match;
}

void ViewAspect::OverrideMatchWidthOrHeight(float val) {
    if (!_canvasScaler) return;
    // The override leaves the stored default alone: 0.5 goes straight to the scaler, and a
    // following -1 undoes it.
    _canvasScaler->matchWidthOrHeight = val == -1.0f ? _defaultScalerMatch : val;
}

void ViewAspect::RecordOrientation() noexcept {
    _previousOrientation = Rv::Screen::Orientation();
}

bool ViewAspect::CheckOrientation() {
    const auto* config = AppManager::Config();
    if (!config || !config->OrientationChangeEnabled() || !_viewOrientationChangeEnabled || !_canvasScaler)
        return false;
    const auto* scenes = AppManager::Scenes();
    if (scenes && scenes->IsLoading()) return false;
    return ScreenRatioProcessor::CheckOrientationChange(*_canvasScaler, _defaultScalerMatch);
}

void ViewAspect::SubscribeEscape(std::function<void()> handler) {
    // Disconnecting first also drops the old handler when there is no input service to subscribe
    // to.
    _escapeConnection.Disconnect();
    if (auto* input = AppManager::Input())
        _escapeConnection = input->OnEscapePressed.Subscribe([h = std::move(handler)] {
            // Input is looked up again at the press; a press that was already consumed does not
            // reach the handler.
            const auto* in = AppManager::Input();
            if (!in || !in->EscapeConsumed()) h();
        });
}

void ViewAspect::ConsumeEscape() {
    if (auto* input = AppManager::Input()) input->ConsumeEscape();
}

void ViewAspect::PlaySound(std::string_view clip) {
    // Both view sounds skip a source that still holds them.
    if (auto* audio = AppManager::Audio()) (void)audio->PlaySound2D(clip, 1.0f, true, false);
}
