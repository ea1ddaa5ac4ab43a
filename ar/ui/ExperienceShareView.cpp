/*
 * Shows a captured photo or plays a recorded video, and offers it to the sharing service. The Show
 * that takes ShareViewParams stores them, and ShowPhoto or PlayVideo sets up a render target that
 * a UI material puts on an image. SharePressed reads the same stored params. ShareBegin on the
 * recorder is paired with its ShareComplete, which BackPressed leaves to the gameplay view's
 * callback.
 */
#include "ar/ui/ExperienceShareView.h"

#include "ar/recording/SharingController.h"
#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARBaseUI.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "ui/widgets/UIButton.h"

namespace {

VideoRecorder* Recorder() {
    ARBaseUI* ui = ARBaseUI::Instance();
    return ui ? ui->GetVideoRecorder() : nullptr;
}

/// Makes `image` draw `target`'s picture.
void ShowTarget(Rv::Image& image, const std::shared_ptr<Rv::RenderTexture>& target) {
    // Each call makes its own material, so the texture set here does not appear on other images.
    auto material = std::make_shared<Rv::Material>("UI/Default");
    material->SetMainTexture(target);
    image.drawMaterial = material;
}

}  // namespace

void ExperienceShareView::Initialize() {
    UIView::Initialize();
    if (UIButton* b = _shareButton.Get())
        _shareConnection = b->onButtonPressed.Subscribe([this] { SharePressed(); }, *this);
    if (UIButton* b = _backButton.Get())
        _backConnection = b->onButtonPressed.Subscribe([this] { BackPressed(); }, *this);
}

void ExperienceShareView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void ExperienceShareView::Show(ShareViewParams shareParams, Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    UIView::Show(std::move(completeCallback), skipAnimation);
    _shareParams = std::move(shareParams);
    if (VideoRecorder* recorder = Recorder()) recorder->ShareBegin();
    // Both pictures go off first and the chosen branch turns its own on; with neither a path nor a
    // texture set, both stay off.
    if (Rv::Image* image = _rawImage.Get()) image->GetGameObject().SetActive(false);
    if (Rv::VideoPlayer* player = _videoPlayer.Get()) player->GetGameObject().SetActive(false);
    if (Rv::RectTransform* rect = _videoRectTransform.Get()) {
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    if (!_shareParams.videoPath.empty())
        PlayVideo();
    else if (_shareParams.texture)
        ShowPhoto();
}

void ExperienceShareView::ShowPhoto() {
    Rv::Image* image = _rawImage.Get();
    if (!image) return;
    // Show has checked that the texture is set; calling this without one would dereference null.
    const Rv::Texture2D& photo = *_shareParams.texture;
    _photoTarget = std::make_shared<Rv::RenderTexture>(photo.Width(), photo.Height());
    (void)_photoTarget->SetCpuPixels(photo.Width(), photo.Height(), photo.GetPixels32());
    ShowTarget(*image, _photoTarget);
    image->GetGameObject().SetActive(true);
}

void ExperienceShareView::PlayVideo() {
    Rv::VideoPlayer* player = _videoPlayer.Get();
    if (!player) return;
    player->GetGameObject().SetActive(true);
    // Made for the first video and kept for later ones; BackPressed lets go of the photo's target
    // but not of this one.
    if (!_videoTarget) _videoTarget = std::make_shared<Rv::RenderTexture>(VideoRecorder::HalfEven(Rv::Screen::Width()),
                                                                          VideoRecorder::HalfEven(Rv::Screen::Height()));
    player->targetTexture = _videoTarget;
    if (Rv::Image* image = _videoImage.Get()) ShowTarget(*image, _videoTarget);
    // A square screen counts as landscape, since width must be below height.
    StartRoutine(FitVideoNextFrame(Rv::Screen::Width() < Rv::Screen::Height()));
    player->isLooping = true;
    player->SetUrl(_shareParams.videoPath);
    player->Play();
}

Rv::Routine ExperienceShareView::FitVideoNextFrame(bool portrait) {
    // The rectangle has its laid-out size a frame after the view shows.
    co_await Rv::WaitForNextFrame{};
    Rv::RectTransform* rect = _videoRectTransform.Get();
    if (!rect) co_return;
    // The lower bound of 1 keeps a zero screen size from causing a division by zero.
    const float screenAspect = static_cast<float>(std::max(Rv::Screen::Width(), 1)) /
                         static_cast<float>(std::max(Rv::Screen::Height(), 1));
    const Rv::Rect r = rect->GetRect();
    // The video has the screen's shape: in portrait it fills the height, in landscape the width.
    const glm::vec2 size = portrait ? glm::vec2(r.height * screenAspect, r.height) : glm::vec2(r.width, r.width / screenAspect);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // On a 1080 by 1920 screen the aspect is 0.5625, so a rectangle 1600 high gives a width of
    // 900; on 1920 by 1080, one 1600 wide gives a height of 900.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

void ExperienceShareView::SharePressed() {
    auto* sharing = Tenvar::Engine::AppManager::Sharing();
    if (!sharing) {
        Rv::Debug::LogWarning("Share: no sharing service");
        return;
    }
    const Rv::Ref<ExperienceShareView> self(this);
    // Sharing may finish after the view is destroyed, so the callback tests its reference.
    auto done = [self] {
        if (self) self->ShareComplete();
    };
    if (_shareParams.texture)
        sharing->Share(*_shareParams.texture, done);
    else if (!_shareParams.videoPath.empty())
        sharing->Share(_shareParams.videoPath, done);
}

void ExperienceShareView::ShareComplete() { Rv::Debug::Log("Share complete"); }

void ExperienceShareView::BackPressed() {
    if (Rv::VideoPlayer* player = _videoPlayer.Get(); player && player->IsPlaying()) player->Stop();
    // The photo goes with the view: sharing it again needs a new capture.
    _shareParams.texture.reset();
    _photoTarget.reset();
    // The image's material holds the photo's render target too, so it must go as well for the
    // memory to be released.
    if (Rv::Image* image = _rawImage.Get()) image->drawMaterial.reset();
    Hide(nullptr, false);
    // The recorder is fetched again inside the callback, as it may have gone by the time the
    // gameplay view is up.
    if (ARBaseUI* ui = ARBaseUI::Instance())
        ui->ShowGameplayView(true, [] {
            if (VideoRecorder* recorder = Recorder()) recorder->ShareComplete();
        });
}
