/*
 * Runs the panorama task's capture flow around one stored sequence. Show resets the panel to its
 * look before the capture and stores the sequence, Capture hides the shutter and texts and starts
 * the flash routine, and Continue hands control back to the sequence. Show has to come first with
 * a sequence, since Capture and Continue do nothing without one.
 */
#include "experiences/mars_exploration/panels/PhotoCapturePanel.h"

#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"
#include "services/audio/RedvaleAudioManager.h"
#include "ui/animators/OpactityUiAnimation.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

void SetFlashActive(const Rv::Ref<TenvarVR::UI::OpactityUiAnimation>& flash, bool active) {
    if (auto* f = flash.Get()) f->GetGameObject().SetActive(active);
}

}  // namespace

void PhotoCapturePanel::Show(PhotoCaptureAnimationSequence* sequence, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _sequence = sequence;
    // A flash still running from an earlier showing would go on driving the animation over the
    // state reset below.
    StopRoutine(_flashRoutine);
    if (UIButton* b = _captureButton.Get()) b->Show();
    if (UIButton* b = _continueButton.Get()) b->Hide();
    if (UIAnimatedElement* preview = _previewPanel.Get()) preview->Hide(nullptr, true);
    SetFlashActive(_flashAnimation, false);
    const std::string info = MarsExplorerMessage("PANORAMA_INFO");
    if (UIText* t = _titleText.Get()) {
        t->SetText(MarsExplorerMessage("PANORAMA_TITLE"));
        t->Show();
    }
    if (UIText* t = _tipText.Get()) {
        t->SetText(info);
        t->Show();
    }
    if (UIText* t = _tipTextPreview.Get()) t->SetText(info);
}

void PhotoCapturePanel::Capture() {
    PhotoCaptureAnimationSequence* sequence = _sequence.Get();
    // A second press while the flash runs is dropped, so one flash means one capture by the
    // sequence.
    if (!sequence || _flashRoutine.IsRunning()) return;
    for (UIElement* e : {static_cast<UIElement*>(_captureButton.Get()), static_cast<UIElement*>(_titleText.Get()),
                         static_cast<UIElement*>(_tipText.Get())})
        if (e) e->Hide();
    _flashRoutine = StartRoutine(FlashRoutine(Rv::Ref<PhotoCapturePanel>(this)));
}

Rv::Routine PhotoCapturePanel::FlashRoutine(Rv::Ref<PhotoCapturePanel> self) {
    PhotoCapturePanel& p = *self;  // the routine ends with its owner
    SetFlashActive(p._flashAnimation, true);
    // The sound, the capture and the preview all come before the first co_await, so they share a
    // frame with the start of the flash.
    if (RedvaleAudioManager* audio = Engine::AppManager::Audio()) (void)audio->PlaySound2D("CameraShutter", 1.0f);
    if (PhotoCaptureAnimationSequence* sequence = p._sequence.Get()) sequence->Capture();
    if (UIAnimatedElement* preview = p._previewPanel.Get()) preview->Show();
    // The flash object stays on afterwards, at the curve's last value.
    for (float t = 0.0f; t < 1.0f; t += Rv::Time::DeltaTime()) {
        if (auto* flash = p._flashAnimation.Get()) flash->UpdateAnimation(t);
        co_await Rv::WaitForNextFrame{};
    }
}

// Does not hide the panel itself; SciencePanels does that on a change of control or at the
// mission's end.
void PhotoCapturePanel::Continue() {
    if (PhotoCaptureAnimationSequence* sequence = _sequence.Get()) sequence->Continue();
}

}  // namespace Tenvar
