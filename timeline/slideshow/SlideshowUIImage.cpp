/*
 * Runs one reusable picture of the slideshow, which slides a sprite in or out and can hand its
 * image over to the video player. Show stores the names and fills the sprite cache; the switch to
 * video starts a routine that waits for the player and then replaces the sprite, and the switch
 * back restores from the cache. Initialize has to run while the image still has its template size,
 * because that size is what returns after a video. Cache ends a use, undoing the video state
 * before the object enters the pool.
 */
#include "timeline/slideshow/SlideshowUIImage.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "services/audio/RedvaleAudioClips.h"
#include "services/audio/RedvaleAudioManager.h"
#include "services/content/ContentManager.h"
#include "services/video/VideoPlayerManager.h"
#include "timeline/CatalogueSprites.h"
#include "ui/animators/MoveUIElementAnimator.h"
#include "ui/widgets/UIImage.h"

using Tenvar::Engine::AppManager;

void SlideshowUIImage::Initialize() {
    UIAnimatedElement::Initialize();
    _originalWidth = rectTransform().GetRect().width;
    if (UIImage* image = _image.Get()) {
        // HandleAspectRatio overwrites this size delta, so both values are kept here for
        // SwitchToImageMode to put back.
        _originalImageWidth = image->rectTransform().SizeDelta().x;
        _originalHeight = image->rectTransform().SizeDelta().y;
    }
    _moveAnimator = Rv::Ref<MoveUIElementAnimator>(GetGameObject().GetComponent<MoveUIElementAnimator>());
    _canvasGroup = Rv::Ref<Rv::CanvasGroup>(GetGameObject().GetComponent<Rv::CanvasGroup>());
    MarkInitialized();
}

void SlideshowUIImage::Show(const std::string& imageName, const std::string& videoName, Action completeCallback,
                            bool skipAnimation, glm::vec2 fromDir) {
    // The animator and canvas group used below are found by Initialize, so it has to come first.
    if (!IsInitialized()) Initialize();
    if (MoveUIElementAnimator* move = _moveAnimator.Get()) move->SetFromPosition(fromDir);
    // A reused picture may still carry the alpha of an earlier SetAlpha call.
    SetAlpha(1.0f);
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _imageName = imageName;
    _videoName = videoName;
    LoadSprite();
    if (!skipAnimation)
        if (auto* audio = AppManager::Audio()) audio->PlaySound2D(Tenvar::RedvaleAudioClips::ViewShow, 1.0f, true);
}

void SlideshowUIImage::LoadSprite() {
    const std::string& name = _imageName.empty() ? _videoName : _imageName;
    // Emptied before the lookup, so a failed one cannot leave the previous item's sprite for
    // SwitchToImageMode to restore.
    _spriteCache.reset();
    if (const auto* content = AppManager::Content(); content && !name.empty()) {
        auto found = content->GetSprite(name);
        // The second try prefixes the current page: "a" on page "p" is looked up as "p/a".
        if (!found) found = content->GetSprite(Rv::Str(content->CurrentPageID(), "/", name));
        // The pixel size lets the picture keep its aspect.
        if (found) _spriteCache = Rv::Sprite{name, Timeline::CatalogueSpriteSize(found->path), found->path, glm::vec4(0.0f)};
    }
    // Without a sprite the picture stays empty rather than showing the previous item's. A pooled
    // picture may not have met its image yet, so the image is initialised first.
    if (UIImage* image = _image.Get()) {
        if (_spriteCache)
            image->SetImage(*_spriteCache);
        else if (image->image)
            image->image->sprite.reset();
    }
}

void SlideshowUIImage::Hide(Action completeCallback, bool skipAnimation, glm::vec2 fromDir) {
    // A zero direction leaves the animator's start position as it was last set.
    if (fromDir != glm::vec2(0.0f))
        if (MoveUIElementAnimator* move = _moveAnimator.Get()) move->SetFromPosition(fromDir);
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
}

void SlideshowUIImage::HideAndCache(Action completeCallback, bool skipAnimation, glm::vec2 fromDir) {
    const Rv::Ref<SlideshowUIImage> self(this);
    Hide(
        [self, cb = std::move(completeCallback)] {
            if (cb) cb();
            // Comes after the callback, which therefore still finds the picture active; self is
            // tested again because the callback may have destroyed it.
            if (self) self->Cache();
        },
        skipAnimation, fromDir);
}

void SlideshowUIImage::SwitchToVideoMode(bool handleAspect, bool fakeVideo) {
    // A wait still running from an earlier call could otherwise apply its own flags later.
    StopRoutine(_videoWaitRoutine);
    _videoWaitRoutine = StartRoutine(VideoWait(Rv::Ref<SlideshowUIImage>(this), handleAspect, fakeVideo));
}

Rv::Routine SlideshowUIImage::VideoWait(Rv::Ref<SlideshowUIImage> self, bool handleAspect, bool fakeVideo) {
    for (;;) {
        const Rv::VideoPlayer* player = Tenvar::VideoPlayerManager::Player();
        // Being prepared is not enough: the sprite stays up until a frame has been presented. The
        // player is fetched anew on every pass, so it may appear during the wait.
        if (player && player->IsPrepared() && player->PresentedFrames() > 0) break;
        co_await Rv::WaitForNextFrame{};
        if (!self) co_return;
    }
    if (!self) co_return;
    if (!fakeVideo) {
        if (UIImage* image = self->_image.Get()) {
            // Clears what the image displays but leaves _spriteCache intact for the way back.
            if (image->image) image->image->sprite.reset();
            const auto* manager = Tenvar::VideoPlayerManager::Instance();
            image->SetMaterial(manager ? manager->VideoMaterial() : nullptr);
        }
        self->_showsVideo = true;
    }
    if (handleAspect) self->HandleAspectRatio();
}

void SlideshowUIImage::HandleAspectRatio() {
    UIImage* image = _image.Get();
    if (!image) return;
    Rv::RectTransform& rt = image->rectTransform();
    // Stays 1, a square, when no clip with a positive width and height is available.
    float ratio = 1.0f;
    if (const Rv::VideoPlayer* player = Tenvar::VideoPlayerManager::Player(); player && player->Clip()) {
        const auto& clip = *player->Clip();
        if (clip.Width() > 0 && clip.Height() > 0) ratio = static_cast<float>(clip.Height()) / static_cast<float>(clip.Width());
    }
    // As wide as the element, unless that is taller than it (a landscape screen): then as high.
    const Rv::Rect frame = rectTransform().GetRect();
    // For a 1920x1080 clip the ratio is 0.5625. A 1000x2000 frame gives 1000x562.5; a 2000x1000
    // frame would give a height of 1125, so the size becomes about 1778x1000.
    glm::vec2 size{frame.width, frame.width * ratio};
    if (size.y > frame.height && frame.height > 0.0f) size = {frame.height / ratio, frame.height};
    rt.SetSizeDelta(size);
}

void SlideshowUIImage::SwitchToImageMode() {
    // Stopped first, or a pending wait could bring the video back after the sprite is restored.
    StopRoutine(_videoWaitRoutine);
    _showsVideo = false;
    UIImage* image = _image.Get();
    if (!image) return;
    if (image->image) image->image->sprite = _spriteCache;
    image->SetMaterial(nullptr);
    Rv::RectTransform& rt = image->rectTransform();
    rt.SetSizeDelta({_originalImageWidth, _originalHeight});
}

void SlideshowUIImage::SetAlpha(float alpha) {
    if (Rv::CanvasGroup* group = _canvasGroup.Get()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float SlideshowUIImage::Alpha() const noexcept {
    const Rv::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->alpha : 1.0f;
}

void SlideshowUIImage::Cache() {
    if (_showsVideo) SwitchToImageMode();
    // Also covers a wait that has not finished, when _showsVideo is still false and the branch
    // above is skipped.
    StopRoutine(_videoWaitRoutine);
    GetGameObject().SetActive(false);
    if (auto* pool = Tenvar::PoolSystem::UIPool::Instance()) pool->Add(*this);
}
