/*
 * Runs a popup that shows one item at a time, a picture or a video, and changes between items by
 * swiping. Show builds the item list and loads the chosen item; when the fade-in ends,
 * OnItemFadeInComplete starts what that item plays. A drag spawns a neighbour as preview,
 * OnEndDrag animates both, and FinishSwipe switches or puts the old picture back.
 * _videoModeEnabled marks a real video, _playingFakeVideo a picture with sound, and
 * BackToImageMode undoes the playback. Hide clears the list, while the pictures stay until
 * FadeOutComplete.
 */
#include "timeline/slideshow/SlideshowPopupView.h"

#include <cmath>
#include <typeindex>

#include "core/app/AppManager.h"
#include "core/pools/UIPool.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "input/GlobalInput.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "services/video/SubtitlesController.h"
#include "services/video/VideoPlayerManager.h"
#include "timeline/slideshow/IGalleryFocus.h"
#include "timeline/slideshow/SlideshowUIImage.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/video/UISubtitle.h"
#include "ui/video/UIVideoControll.h"
#include "ui/widgets/PaginationComponent.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tenvar::VideoPlayerManager;
using Tenvar::Engine::AppManager;
using Tenvar::Extensions::BehaviourExtensions;

// A value outside the enum gives an empty view. The names are literals, so the returned view stays
// valid.
std::string_view EnumName(SlideshowPopupView::Mode m) noexcept {
    switch (m) {
        case SlideshowPopupView::Mode::None: return "None";
        case SlideshowPopupView::Mode::Image: return "Image";
        case SlideshowPopupView::Mode::Video: return "Video";
    }
    return "";
}

// In C++ the remainder keeps the sign of the dividend, so count is added before the second
// division: for 5 items -1 becomes 4, and 5 becomes 0. An empty list gives 0, which is no valid
// index there, so callers check for that case.
int SlideshowPopupView::WrapIndex(int value, int count) noexcept {
    if (count <= 0) return 0;
    return ((value % count) + count) % count;
}

// The axis with the stronger pull decides, and a tie goes to the upright cases. An x of -0.9 with
// a y of -0.3 gives LandscapeLeft; x 0.1 with y -1.0 gives Portrait, and so does a device lying
// flat with both at 0.
Rv::ScreenOrientation SlideshowPopupView::DeviceOrientation(glm::vec3 acceleration) noexcept {
    if (std::abs(acceleration.x) > std::abs(acceleration.y))
        return acceleration.x < 0.0f ? Rv::ScreenOrientation::LandscapeLeft : Rv::ScreenOrientation::LandscapeRight;
    return acceleration.y <= 0.0f ? Rv::ScreenOrientation::Portrait : Rv::ScreenOrientation::PortraitUpsideDown;
}

// Turns the request into the item list and the index to start from. Gallery data gives one item
// for each picture and the index of the first match, or 0 when nothing matches. Without gallery
// data there is at most one item: the video if one is named, else the picture, else nothing.
void SlideshowPopupView::PrepareGallery(const SlideshowParams& params, std::vector<GalleryItem>& items, int& index) {
    items.clear();
    index = 0;
    if (params.galleryData) {
        for (const auto& image : params.galleryData->images) items.push_back({image.name, "", image.description});
        for (size_t i = 0; i < items.size(); ++i) {
            const bool byVideo = !params.videoName.empty() && items[i].videoName == params.videoName;
            const bool byImage = !params.imageName.empty() && items[i].imageName == params.imageName;
            if (byVideo || byImage) {
                index = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    if (!params.videoName.empty())
        items.push_back({"", params.videoName, ""});
    else if (!params.imageName.empty())
        items.push_back({params.imageName, "", ""});
}

SlideshowUIImage* SlideshowPopupView::CurrentImage() const noexcept { return _currentImage.Get(); }
SlideshowUIImage* SlideshowPopupView::PreviewImage() const noexcept { return _previewImage.Get(); }

void SlideshowPopupView::Initialize() {
    UIPopupView::Initialize();
    // The animator is looked up on the popup's own object and may be absent, so its users test the
    // reference.
    _transformationAnimator =
        Rv::Ref<TransformationUIElementAnimator>(GetGameObject().GetComponent<TransformationUIElementAnimator>());
}

// Without params there is no item to open, so this form does nothing; the popup is opened through
// the overload below.
void SlideshowPopupView::Show(Action, bool) {}

// Opens the popup on the item that the params name. The animator gets the caller's rectangle
// before the base Show starts, because the popup grows out of it. The item itself is loaded
// without an animation of its own, as the whole popup already fades in.
void SlideshowPopupView::Show(const SlideshowParams& slideshowParams, Action completeCallback, bool skipAnimation) {
    // This may be the first call the popup receives, and the animator is only found in Initialize.
    if (!IsInitialized()) Initialize();
    if (TransformationUIElementAnimator* animator = _transformationAnimator.Get())
        animator->SetCallerRectTransform(slideshowParams.callerTransform.Get());
    if (UIVideoControll* bar = _videoControllPanel.Get()) bar->Hide(nullptr, true);
    if (UISubtitle* subtitles = _subtitlePanel.Get()) {
        subtitles->Show(nullptr, true);
        subtitles->Hide(nullptr, true);
    }
    _slideshowParams = slideshowParams;
    PrepareGallery(slideshowParams, _gallery, _currentGalleryIndex);
    LoadContent(true, glm::vec2(0.0f));
    // Shown after the item exists: a show without animation completes at once and starts it.
    UIPopupView::Show(std::move(completeCallback), skipAnimation);
    if (_mode == Mode::Image) {
        // Mode::Image is set only for a list that is not empty, so the index is valid. The name
        // lets ShrinkTowardsGallery see on closing whether another picture has taken its place.
        _firstImageName = _gallery[static_cast<size_t>(_currentGalleryIndex)].imageName;
    } else if (PaginationComponent* dots = _pagination.Get()) {
        dots->Hide();
    }
    if (Rv::GameObject* gradient = _topGradient.Get()) gradient->SetActive(_mode == Mode::Image);
}

// Gives a picture placed under the content transform, or under the popup itself when no content is
// set. The result is null when the template is missing or the built object has no
// SlideshowUIImage; both callers handle that.
SlideshowUIImage* SlideshowPopupView::SpawnImage() {
    Rv::Transform* parent = _contentTransform ? &_contentTransform->GetTransform() : &GetTransform();
    if (!_slideshowImageTemplate) {
        Rv::Debug::LogError("[SlideshowPopupView] no slideshow image template");
        return nullptr;
    }
    SlideshowUIImage* image = nullptr;
    if (auto* pool = Tenvar::PoolSystem::UIPool::Instance()) {
        image = pool->Spawn<SlideshowUIImage>(*_slideshowImageTemplate, std::nullopt, std::nullopt, parent);
    } else {
        // No pool in this scene: build the picture directly (it is then only deactivated on cache).
        image = Rv::Instantiate(_slideshowImageTemplate->prefab, parent).GetComponent<SlideshowUIImage>();
    }
    if (!image) return nullptr;
    // Parent, order and position are set for both sources alike, so a picture that was used before
    // starts at zero as a new one does.
    image->GetTransform().SetParent(parent, false);
    image->GetTransform().SetAsLastSibling();
    Rv::RectTransform::Of(image->GetGameObject()).SetAnchoredPosition({0.0f, 0.0f});
    return image;
}

// Spawns the picture for the current index and makes it the current one. It does not remove the
// old picture, so the caller has to cache that first or its reference is lost.
void SlideshowPopupView::LoadContent(bool skipAnimation, glm::vec2 fromDir) {
    if (_gallery.empty()) {
        _mode = Mode::None;
        return;
    }
    const GalleryItem& item = _gallery[static_cast<size_t>(_currentGalleryIndex)];
    SlideshowUIImage* image = SpawnImage();
    _currentImage = Rv::Ref<SlideshowUIImage>(image);
    // A video name decides the mode. It is set even when no picture could be spawned, which is why
    // later steps test _currentImage separately.
    _mode = item.videoName.empty() ? Mode::Image : Mode::Video;
    if (image) {
        const Rv::Ref<SlideshowPopupView> self(this);
        Action done = nullptr;
        // Only an animated load reports its own end. When the animation is skipped,
        // OnItemFadeInComplete has to come from elsewhere: ShowNext, ShowPrevious and FinishSwipe
        // call it directly, and after Show it is called by FadeInComplete.
        if (!skipAnimation)
            done = [self] {
                if (self) self->OnItemFadeInComplete();
            };
        image->Show(item.imageName, item.videoName, std::move(done), skipAnimation, fromDir);
        image->uniqueID = item.imageName;
    }
    if (_mode == Mode::Image)
        if (PaginationComponent* dots = _pagination.Get()) {
            dots->SetSelected(_currentGalleryIndex);
            dots->GetTransform().SetAsLastSibling();
        }
}

// Starts the first item now that the popup is fully visible. Taps are listened to from here until
// Hide disconnects them, so a tap during the fade-in does not bring up the controls.
void SlideshowPopupView::FadeInComplete(Action completeCallback) {
    UIPopupView::FadeInComplete(std::move(completeCallback));
    OnItemFadeInComplete();
    if (auto* input = AppManager::Input()) {
        const Rv::Ref<SlideshowPopupView> self(this);
        _tapConnection = input->onTap.Subscribe([self](glm::vec2) {
            if (self) self->OnTap();
        });
    }
    if (_mode == Mode::Image)
        if (PaginationComponent* dots = _pagination.Get()) {
            dots->Hide();  // a fresh row: never more dots than items
            dots->Show(static_cast<int>(_gallery.size()), _currentGalleryIndex);
        }
}

void SlideshowPopupView::OnItemFadeInComplete() {
    // A picture's fade-in can end after Hide has emptied the list, and the index would then point
    // past its end.
    if (_gallery.empty()) return;
    if (_mode == Mode::Video) {
        SwitchToVideoMode();
        return;
    }
    if (_mode != Mode::Image) return;
    const GalleryItem& item = _gallery[static_cast<size_t>(_currentGalleryIndex)];
    // The caption is looked up by a key made of the prefix and the image name, not taken from the
    // item's description. Without a localization the old text stays.
    if (UIText* caption = _descriptionText.Get())
        if (const auto* loc = AppManager::Localization()) caption->SetText(loc->Get("IMG_DESC_" + item.imageName, false));
    VideoPlayerManager* video = VideoPlayerManager::Instance();
    if (item.imageName == kSoundTrackImage) {
        // This one picture comes with a sound track that is played as a video of the same name.
        // _videoModeEnabled stays false, so the screen does not turn with the device, but taps
        // still bring up the controls.
        _playingFakeVideo = true;
        if (video) {
            video->PlayContentVideo(item.imageName);
            if (Rv::VideoPlayer* player = VideoPlayerManager::Player()) {
                const Rv::Ref<SlideshowPopupView> self(this);
                _videoEndConnection = player->loopPointReached.Subscribe([self](Rv::VideoPlayer&) {
                    if (self) self->OnFakeVideoEnd();
                });
            }
        }
        if (SlideshowUIImage* image = _currentImage.Get()) image->SwitchToVideoMode(false, true);
        return;
    }
    _playingFakeVideo = false;
    // A sound track may still run from the picture shown before. Its end handler is disconnected
    // first, so stopping it cannot be taken for the end of the new item.
    if (video && video->IsPlaying()) {
        _videoEndConnection.Disconnect();
        video->StopVideo();
    }
}

// Starts the video of the current item and connects its subtitles and its end to the popup. The
// caller has already checked that the list is not empty and that the item is a video.
void SlideshowPopupView::SwitchToVideoMode() {
    const GalleryItem& item = _gallery[static_cast<size_t>(_currentGalleryIndex)];
    const Rv::Ref<SlideshowPopupView> self(this);
    if (VideoPlayerManager* video = VideoPlayerManager::Instance()) {
        video->PlayContentVideo(item.videoName);
        if (Tenvar::SubtitlesController* subtitles = VideoPlayerManager::Subtitles())
            _subtitleConnection = subtitles->onSubtitleUpdate.Subscribe([self](const Tenvar::SubtitleNode& node) {
                if (!self) return;
                if (UISubtitle* panel = self->_subtitlePanel.Get()) panel->Show(node.text, nullptr, true);
            });
        if (Rv::VideoPlayer* player = VideoPlayerManager::Player())
            _videoEndConnection = player->loopPointReached.Subscribe([self](Rv::VideoPlayer&) {
                if (self) self->OnVideoEnd();
            });
    }
    if (SlideshowUIImage* image = _currentImage.Get()) image->SwitchToVideoMode(true, false);
    // The video starts without a back button; ShowControls brings it back together with the bar on
    // a tap.
    if (UIButton* back = _backButton.Get()) back->Hide(nullptr, true);
    // The video speaks through its subtitles: a picture's caption must not stay under them.
    if (UIText* caption = _descriptionText.Get()) caption->SetText("");
    // From now on Update fits the picture to the screen and follows the device's orientation,
    // until BackToImageMode clears the flag.
    _videoModeEnabled = true;
}

// Closes the popup a short time after the video has ended. Both connections are cut first, so
// neither another end nor a late subtitle is handled during the wait.
void SlideshowPopupView::OnVideoEnd() {
    _videoEndConnection.Disconnect();
    _subtitleConnection.Disconnect();
    // Only one delayed close may be pending; Hide stops it as well, so it cannot close a popup
    // that was opened again.
    BehaviourExtensions::KillRoutine(*this, _closeRoutine);
    const Rv::Ref<SlideshowPopupView> self(this);
    _closeRoutine = BehaviourExtensions::Delay(*this, kVideoEndCloseDelay, [self] {
        if (self) self->Hide();
    });
}

// Ends the sound of a picture. Unlike the end of a real video this does not close the popup, and
// the picture stays.
void SlideshowPopupView::OnFakeVideoEnd() {
    _videoEndConnection.Disconnect();
    HideControls();
    // A hide timer still running would otherwise take the back button away from a plain picture.
    BehaviourExtensions::KillRoutine(*this, _hideControllsRoutine);
    _playingFakeVideo = false;
    if (VideoPlayerManager* video = VideoPlayerManager::Instance()) video->StopVideo();
}

// Undoes what playing changed: orientation, match weight, video, connections, control bar and back
// button. It has to run while _currentImage is still set, or that picture would not be told to
// leave video mode. _mode and _playingFakeVideo are left to the caller.
void SlideshowPopupView::BackToImageMode() {
    _videoModeEnabled = false;
    Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
    OverrideMatchWidthOrHeight(-1.0f);
    if (VideoPlayerManager* video = VideoPlayerManager::Instance()) video->StopVideo();
    _subtitleConnection.Disconnect();
    _videoEndConnection.Disconnect();
    if (SlideshowUIImage* image = _currentImage.Get()) image->SwitchToImageMode();
    if (UIVideoControll* bar = _videoControllPanel.Get()) bar->Hide(nullptr, true);
    _controllsVisible = false;
    if (UIButton* back = _backButton.Get()) back->Show(nullptr, true);
}

void SlideshowPopupView::Update() {
    UIPopupView::Update();
    if (!_videoModeEnabled) return;
    // Repeated each frame, because the window or the orientation can change while the video plays.
    if (SlideshowUIImage* image = _currentImage.Get()) image->HandleAspectRatio();
    FollowDeviceOrientation();
}

void SlideshowPopupView::FollowDeviceOrientation() {
    // The engine has no page keys; the keyboard's stand-ins for the device are the tilt keys of
    // the desktop backend, which already move the acceleration.
    Rv::ScreenOrientation device = DeviceOrientation(Rv::Input::State().acceleration);
    // A desktop window is not turned but shaped: one wider than high is held in landscape.
    const auto platform = Rv::Application::Platform();
    const bool phone = platform == Rv::RuntimePlatform::Android || platform == Rv::RuntimePlatform::IPhonePlayer;
    // A desktop window of 1920 by 1080 counts as LandscapeLeft whatever the acceleration says; a
    // square or higher one keeps the answer from above.
    if (!phone && Rv::Screen::Height() < Rv::Screen::Width()) device = Rv::ScreenOrientation::LandscapeLeft;
    const Rv::ScreenOrientation screen = Rv::Screen::Orientation();
    // Each branch acts only when the screen differs from the device, so nothing is set again on
    // each frame. The orientation and the match weight change together. PortraitUpsideDown fits no
    // branch and leaves the screen as it is.
    if (device == Rv::ScreenOrientation::Portrait && screen != Rv::ScreenOrientation::Portrait) {
        Rv::Screen::SetOrientation(Rv::ScreenOrientation::Portrait);
        OverrideMatchWidthOrHeight(-1.0f);
    } else if (device == Rv::ScreenOrientation::LandscapeLeft && screen != Rv::ScreenOrientation::LandscapeLeft) {
        Rv::Screen::SetOrientation(Rv::ScreenOrientation::LandscapeLeft);
        OverrideMatchWidthOrHeight(kLandscapeMatch);
    } else if (device == Rv::ScreenOrientation::LandscapeRight && screen != Rv::ScreenOrientation::LandscapeRight) {
        Rv::Screen::SetOrientation(Rv::ScreenOrientation::LandscapeRight);
        OverrideMatchWidthOrHeight(kLandscapeMatch);
    }
}

// Sends the current picture away with its animation and forgets it at once, so the next one can be
// loaded while the old one is still leaving. Video mode is left first because that step still
// needs the picture.
void SlideshowPopupView::HideCurrent(glm::vec2 dir) {
    if (_videoModeEnabled) BackToImageMode();
    if (UISubtitle* subtitles = _subtitlePanel.Get()) subtitles->Hide(nullptr, true);
    if (SlideshowUIImage* image = _currentImage.Get()) image->HideAndCache(nullptr, false, dir);
    _currentImage.Reset();
}

// Moves one item forward and wraps around, so the last of 5 items at index 4 is followed by index
// 0. The old item is hidden before the index changes.
void SlideshowPopupView::ShowNext(bool skipAnimation) {
    if (_gallery.empty()) return;
    HideCurrent({1.0f, 0.0f});
    _currentGalleryIndex = WrapIndex(_currentGalleryIndex + 1, static_cast<int>(_gallery.size()));
    LoadContent(skipAnimation, {1.0f, 0.0f});
    if (skipAnimation) OnItemFadeInComplete();  // no fade-in to wait for
}

void SlideshowPopupView::ShowPrevious(bool skipAnimation) {
    if (_gallery.empty()) return;
    HideCurrent({-1.0f, 0.0f});
    // From index 0 this gives -1, which WrapIndex turns into the last item.
    _currentGalleryIndex = WrapIndex(_currentGalleryIndex - 1, static_cast<int>(_gallery.size()));
    LoadContent(skipAnimation, {-1.0f, 0.0f});
    if (skipAnimation) OnItemFadeInComplete();  // no fade-in to wait for
}

// Converts a screen position in pixels to canvas units measured from the middle. With 540 pixels
// and a canvas 1080 wide, pixel 135 becomes 270 - 540 = -270. A screen without width gives 0
// instead of a division by zero.
float SlideshowPopupView::CanvasX(float screenX) {
    const float w = UIMasterController::ScaledScreenWidth();
    const int pixels = Rv::Screen::Width();
    if (pixels <= 0) return 0.0f;
    return screenX / static_cast<float>(pixels) * w - w / 2.0f;
}

// The curve's input is 1 for a picture in the middle and 0 for one a full screen width away on
// either side; at a quarter of the width it is 0.75.
float SlideshowPopupView::PreviewAlpha(float x) const {
    const float w = UIMasterController::ScaledScreenWidth();
    return _previewAnim.Evaluate(Rv::InverseLerp(w, 0.0f, std::abs(x)));
}

void SlideshowPopupView::OnBeginDrag(Rv::PointerEventData& eventData) {
    if (!Swipeable()) return;
    _dragBeginPos = CanvasX(eventData.position.x);
    // Forgets the movement of the last drag, so it cannot count as a flick in this one.
    _dragEventData.reset();
}

void SlideshowPopupView::OnDrag(Rv::PointerEventData& eventData) {
    if (!Swipeable()) return;
    const int pixels = Rv::Screen::Width();
    // The pointer's step is in pixels and is scaled to canvas units, so the flick threshold means
    // the same on each screen: 10 pixels of 540 are 20 units of 1080.
    const glm::vec2 movement =
        pixels > 0 ? eventData.delta * (UIMasterController::ScaledScreenWidth() / static_cast<float>(pixels)) : glm::vec2(0.0f);
    // Events without movement do not replace the last real one, so a finger that rests before it
    // lifts keeps its direction. The squared length is compared, so the limit is a step of 0.00001
    // units.
    if (glm::dot(movement, movement) >= 1e-10f) _dragEventData = movement;
    // Positive when the finger has moved left, which asks for the next item, and negative for the
    // previous one.
    _dragOffset = _dragBeginPos - CanvasX(eventData.position.x);
    UpdatePreview(_dragOffset);
}

// Moves the current picture with the finger and a neighbour beside it, spawning the neighbour on
// the first call. With a width of 1080 and an offset of 300 the current picture stands at -300 and
// the next one at 780, so together they move like one strip.
void SlideshowPopupView::UpdatePreview(float offset) {
    const int dir = offset < 0.0f ? -1 : 1;
    const int count = static_cast<int>(_gallery.size());
    if (!_previewImage) {
        // Shows the neighbour without changing _currentGalleryIndex; the index moves only in
        // FinishSwipe, when the swipe really switches.
        const GalleryItem& item = _gallery[static_cast<size_t>(WrapIndex(_currentGalleryIndex + dir, count))];
        SlideshowUIImage* preview = SpawnImage();
        if (!preview) return;
        preview->Show(item.imageName, item.videoName, nullptr, true, {0.0f, 0.0f});
        preview->uniqueID = item.imageName;
        preview->GetTransform().SetAsLastSibling();
        if (UISubtitle* subtitles = _subtitlePanel.Get()) subtitles->GetTransform().SetAsLastSibling();
        if (PaginationComponent* dots = _pagination.Get()) dots->GetTransform().SetAsLastSibling();
        _previewImage = Rv::Ref<SlideshowUIImage>(preview);
        _currentPreviewDir = dir;
    } else if (_currentPreviewDir != dir) {
        // The finger has crossed its starting point, so the neighbour on the other side is needed.
        // This event only removes the old preview, and the next one spawns the new.
        RemovePreview();
        return;
    }
    const float w = UIMasterController::ScaledScreenWidth();
    SlideshowUIImage* preview = _previewImage.Get();
    Rv::RectTransform& previewRect = Rv::RectTransform::Of(preview->GetGameObject());
    const float x = w * static_cast<float>(dir) - offset;
    // The preview takes the current picture's height, so both stay level during the drag.
    const float y = _currentImage ? Rv::RectTransform::Of(_currentImage->GetGameObject()).AnchoredPosition().y : 0.0f;
    previewRect.SetAnchoredPosition({x, y});
    preview->SetAlpha(PreviewAlpha(x));
    if (SlideshowUIImage* current = _currentImage.Get()) {
        Rv::RectTransform& currentRect = Rv::RectTransform::Of(current->GetGameObject());
        currentRect.SetAnchoredPosition({-offset, currentRect.AnchoredPosition().y});
        current->SetAlpha(PreviewAlpha(-offset));
    }
}

// Gives the preview back without an animation and resets its direction. Calling it without a
// preview is harmless.
void SlideshowPopupView::RemovePreview() {
    if (SlideshowUIImage* preview = _previewImage.Get()) preview->HideAndCache(nullptr, true, {0.0f, 0.0f});
    _previewImage.Reset();
    _currentPreviewDir = 0;
}

namespace {

// Where a released swipe starts and ends. The animation keeps a copy, so later drags cannot change
// its path.
struct SwipeMotion {
    Rv::Ref<SlideshowUIImage> preview;
    Rv::Ref<SlideshowUIImage> current;
    glm::vec2 previewFrom{0.0f}, previewTo{0.0f}, currentFrom{0.0f}, currentTo{0.0f};
};

void Place(const Rv::Ref<SlideshowUIImage>& image, glm::vec2 at, float alpha) {
    // A picture can disappear while the animation runs, and the other one then moves on alone.
    if (!image) return;
    Rv::RectTransform::Of(image->GetGameObject()).SetAnchoredPosition(at);
    image->SetAlpha(alpha);
}

}  // namespace

// Decides on release whether the swipe switches, then moves both pictures to their final places. A
// release without a preview, or while such a movement still runs, is ignored.
void SlideshowPopupView::OnEndDrag(Rv::PointerEventData&) {
    if (!_previewImage || _priviewAnimInProgress) return;
    _priviewAnimInProgress = true;
    const int dir = _currentPreviewDir;
    const float w = UIMasterController::ScaledScreenWidth();
    SwipeMotion motion;
    motion.preview = _previewImage;
    motion.current = _currentImage;
    motion.previewFrom = Rv::RectTransform::Of(_previewImage->GetGameObject()).AnchoredPosition();
    motion.currentFrom = _currentImage ? Rv::RectTransform::Of(_currentImage->GetGameObject()).AnchoredPosition()
                                       : glm::vec2(0.0f);
    // A drag that never moved has no direction: it is no flick and never switches.
    bool switching = false;
    if (_dragEventData) {
        const float mx = _dragEventData->x;
        // The last movement must still lead towards the preview: leftwards for the next item,
        // rightwards for the previous one. Dragging back before the release therefore cancels the
        // swipe.
        const bool towardsPreview = (mx > 0.0f && dir < 0) || (mx < 0.0f && dir > 0);
        // The preview is nearer once the drag has passed half the width: at 600 of 1080 it stands
        // at 480. Before that only a last step longer than kFlickSpeed switches.
        const bool previewNearer = std::abs(motion.previewFrom.x) < std::abs(motion.currentFrom.x);
        switching = towardsPreview && (previewNearer || std::abs(mx) > kFlickSpeed);
    }
    const float fdir = static_cast<float>(dir);
    // On a switch the preview goes to the middle and the current picture leaves to the opposite
    // side; otherwise both return. For the next item and a width of 1080 the targets are 0 and
    // -1080, or 1080 and 0.
    motion.previewTo = switching ? glm::vec2(0.0f) : glm::vec2(fdir * w, 0.0f);
    motion.currentTo = switching ? glm::vec2(-fdir * w, 0.0f) : glm::vec2(0.0f);
    const Rv::Ref<SlideshowPopupView> self(this);
    _swipeRoutine = BehaviourExtensions::TickFor(
        *this, kSwipeDuration,
        [self, motion](float p) {
            if (!self) return;
            // The clamp keeps a curve that runs past 0 or 1 from carrying the pictures beyond
            // their targets. The alpha follows from the position reached, as it does during the
            // drag.
            const float t = Rv::Clamp01(self->_previewAnim.Evaluate(p));
            const glm::vec2 previewAt = glm::mix(motion.previewFrom, motion.previewTo, t);
            const glm::vec2 currentAt = glm::mix(motion.currentFrom, motion.currentTo, t);
            Place(motion.preview, previewAt, self->PreviewAlpha(previewAt.x));
            Place(motion.current, currentAt, self->PreviewAlpha(currentAt.x));
        },
        [self, switching, dir] {
            if (self) self->FinishSwipe(switching, dir);
        });
}

// Completes a swipe. On a switch the preview is not promoted: a new picture is loaded for the new
// index, and the preview in the same place is removed afterwards.
void SlideshowPopupView::FinishSwipe(bool switching, int dir) {
    if (switching) {
        // The old picture leaves at once: it is already off screen.
        if (_videoModeEnabled) BackToImageMode();
        if (UISubtitle* subtitles = _subtitlePanel.Get()) subtitles->Hide(nullptr, true);
        if (SlideshowUIImage* image = _currentImage.Get()) image->HideAndCache(nullptr, true, {0.0f, 0.0f});
        _currentImage.Reset();
        const int count = static_cast<int>(_gallery.size());
        _currentGalleryIndex = WrapIndex(_currentGalleryIndex + (dir > 0 ? 1 : -1), count);
        LoadContent(true, {static_cast<float>(dir), 0.0f});
        // The picture was loaded without an animation, so nothing else would start its caption,
        // sound or video.
        OnItemFadeInComplete();
    } else if (SlideshowUIImage* current = _currentImage.Get()) {
        Place(_currentImage, {0.0f, 0.0f}, 1.0f);
        (void)current;
    }
    // Done last and in both cases, so the new picture is already there when the preview goes.
    // Clearing the flag allows the next release and the escape key again.
    RemovePreview();
    _priviewAnimInProgress = false;
}

// Brings up the controls during a video or a picture's sound; for a silent picture a tap does
// nothing.
void SlideshowPopupView::OnTap() {
    if (!IsVisible()) return;
    if (!_videoModeEnabled && !_playingFakeVideo) return;
    if (!_controllsVisible) ShowControls();
    // The timer starts again with each tap, so the controls go _hideControllsDelay after the last
    // tap and not after the first.
    BehaviourExtensions::KillRoutine(*this, _hideControllsRoutine);
    const Rv::Ref<SlideshowPopupView> self(this);
    _hideControllsRoutine = BehaviourExtensions::Delay(*this, _hideControllsDelay, [self] {
        if (self) self->HideControls();
    });
}

void SlideshowPopupView::ShowControls() {
    _controllsVisible = true;
    const Rv::Ref<SlideshowPopupView> self(this);
    if (UIVideoControll* bar = _videoControllPanel.Get())
        bar->Show(
            [self] {
                if (!self) return;
                // When the bar calls back, the controls stay for a short while longer and are then
                // hidden, unless something else has hidden them by then. The timer from OnTap has
                // nothing left to do and is stopped.
                BehaviourExtensions::Delay(*self, kControlsHideAfterRequest, [self] {
                    if (!self) return;
                    if (self->_controllsVisible) self->HideControls();
                    BehaviourExtensions::KillRoutine(*self, self->_hideControllsRoutine);
                });
            },
            nullptr, false);
    if (UIButton* back = _backButton.Get()) back->Show(nullptr, false);
}

void SlideshowPopupView::HideControls() {
    _controllsVisible = false;
    if (UIVideoControll* bar = _videoControllPanel.Get()) bar->Hide(nullptr, false);
    // Only a real video hides the back button; a picture (with or without its sound) keeps it.
    if (_videoModeEnabled && !_playingFakeVideo)
        if (UIButton* back = _backButton.Get()) back->Hide(nullptr, false);
}

// Makes the popup close into the picture that is shown now instead of the one it was opened from.
// The gallery scrolls to that picture and answers its rectangle for the animator.
void SlideshowPopupView::ShrinkTowardsGallery() {
    SlideshowUIImage* current = _currentImage.Get();
    TransformationUIElementAnimator* animator = _transformationAnimator.Get();
    Rv::Component* opened = UIMasterController::Instance().OpenedGallery();
    // If the first picture is still current, the caller's rectangle from Show is already the right
    // one.
    if (!current || !animator || !opened || current->ImageName() == _firstImageName) return;
    // The opened gallery is known only as a component, and one that cannot focus on a picture
    // leaves the rectangle unchanged.
    auto* gallery = dynamic_cast<IGalleryFocus*>(opened);
    if (!gallery) return;
    animator->SetCallerRectTransform(gallery->FocusOnImage(current->ImageName()));
}

// Ends playback, timers and taps, empties the list and then starts the fade-out. The current
// picture is kept, because it is still visible until FadeOutComplete. A popup that was never
// initialized has nothing to undo and only runs the base Hide.
void SlideshowPopupView::Hide(Action completeCallback, bool skipAnimation) {
    const bool initialized = IsInitialized();
    // The caller rectangle must be set before the fade-out starts: shrink first.
    if (initialized && _mode == Mode::Image) ShrinkTowardsGallery();
    if (initialized) {
        _tapConnection.Disconnect();
        BehaviourExtensions::KillRoutine(*this, _closeRoutine);
        if (_videoModeEnabled) {
            BackToImageMode();
        } else if (PaginationComponent* dots = _pagination.Get()) {
            dots->Hide();
        }
        // A picture with sound does not set _videoModeEnabled, so the branch above has not stopped
        // its playback. BackToImageMode does not clear this flag itself.
        if (_playingFakeVideo) {
            BackToImageMode();
            _playingFakeVideo = false;
        }
        _mode = Mode::None;
        if (UISubtitle* subtitles = _subtitlePanel.Get()) subtitles->Hide(nullptr, true);
        BehaviourExtensions::KillRoutine(*this, _hideControllsRoutine);
        // Only now, since ShrinkTowardsGallery has already compared the name that is cleared
        // below. The empty list also makes a late OnItemFadeInComplete return at once.
        _gallery.clear();
        _currentGalleryIndex = 0;
        _firstImageName.clear();
    }
    UIPopupView::Hide(std::move(completeCallback), skipAnimation);
}

void SlideshowPopupView::FadeOutComplete(Action completeCallback) {
    UIPopupView::FadeOutComplete(std::move(completeCallback));
    // A swipe that is stopped here does not reach FinishSwipe, so the preview and the progress
    // flag are cleared below. A flag left set would block each later release and the escape key.
    BehaviourExtensions::KillRoutine(*this, _swipeRoutine);
    if (SlideshowUIImage* image = _currentImage.Get()) image->HideAndCache(nullptr, true, {0.0f, 0.0f});
    _currentImage.Reset();
    RemovePreview();
    _priviewAnimInProgress = false;
}

void SlideshowPopupView::Input_OnEscapePressed() {
    // The key counts only while this popup has the focus, looked up by its actual type, and not
    // during a swipe animation, which would otherwise go on in a closing popup.
    if (!UIMasterController::Instance().HasFocus(std::type_index(typeid(*this))) || _priviewAnimInProgress) return;
    Hide();
}
