/*
 * Takes a photo or leads on to video recording, and sends either result to the share view. A photo
 * runs as a routine, because the controls must be gone from a drawn frame before the screen is
 * read. While _captureRoutine runs, the back, video and photo presses are ignored, so none of them
 * can leave the view halfway through.
 */
#include "ar/ui/ExperienceRecorderView.h"

#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ShareViewParams.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenCapture.h"
#include "ui/widgets/UIButton.h"

namespace {

void SetShown(const Rv::Ref<Rv::GameObject>& object, bool shown) {
    if (Rv::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void ExperienceRecorderView::Initialize() {
    UIView::Initialize();
    if (UIButton* b = _photoButton.Get())
        _photoConnection = b->onButtonPressed.Subscribe([this] { OnCaptureScreenPressed(); }, *this);
    if (UIButton* b = _videoButton.Get())
        _videoConnection = b->onButtonPressed.Subscribe([this] { OnRecordVideoPressed(); }, *this);
    if (UIButton* b = _backButton.Get())
        _backConnection = b->onButtonPressed.Subscribe([this] { BackPressed(); }, *this);
}

void ExperienceRecorderView::Show(Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    UIView::Show(std::move(completeCallback), skipAnimation);
    // Puts back the resting state, controls on and watermark off, the reverse of what
    // CaptureRoutine sets for a photo.
    SetShown(_anchor, true);
    SetShown(_watermark, false);
}

void ExperienceRecorderView::BackPressed() {
    if (_captureRoutine.IsRunning()) return;  // the photo is on its way to the share view
    Hide(nullptr, false);
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowGameplayView(true, nullptr);
}

void ExperienceRecorderView::OnRecordVideoPressed() {
    if (_captureRoutine.IsRunning()) return;
    Hide(nullptr, false);
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowRecordingView();
}

void ExperienceRecorderView::OnCaptureScreenPressed() {
    if (_captureRoutine.IsRunning()) return;  // one photo at a time
    _captureRoutine = StartRoutine(CaptureRoutine());
}

Rv::Routine ExperienceRecorderView::CaptureRoutine() {
    SetShown(_anchor, false);
    SetShown(_watermark, true);
    // The two switches above only reach the picture once a frame has been drawn with them; reading
    // at once would catch the controls and miss the watermark.
    co_await Rv::WaitForEndOfFrame{};
    ShareViewParams params;
    params.texture = Rv::ScreenCapture::CaptureScreenshotAsTexture();
    SetShown(_anchor, true);
    SetShown(_watermark, false);
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowShareView(params);
}

void ExperienceRecorderView::OnRecordingComplete(const std::string& path) {
    // The null texture marks this as a video, so the share view plays the path.
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowShareView(ShareViewParams{nullptr, path});
}
