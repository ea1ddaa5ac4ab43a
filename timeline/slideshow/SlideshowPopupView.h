#pragma once
// The full-screen slideshow of the main menu: one gallery picture at a time with its caption and
// page dots, swiped to its neighbours with a preview that follows the finger; or a video with
// subtitles and a control bar, the screen turning with the device. It grows out of the tapped
// picture and, closing on another picture of the gallery, shrinks into that one in the row.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/pools/PoolTemplates.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventHandlers.h"
#include "timeline/slideshow/SlideshowParams.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class PaginationComponent;
class SlideshowUIImage;
class TransformationUIElementAnimator;
class UIButton;
class UIText;
class UISubtitle;
class UIVideoControll;

class SlideshowPopupView : public UIPopupView,
                           public Rv::IBeginDragHandler,
                           public Rv::IDragHandler,
                           public Rv::IEndDragHandler {
public:
    enum class Mode { None = 0, Image = 1, Video = 2 };

    struct GalleryItem {
        std::string imageName;
        std::string videoName;
        std::string description;
    };

    /// The picture whose image carries a sound track.
    static constexpr std::string_view kSoundTrackImage = "g01_202";
    static constexpr float kSwipeDuration = 0.3f;
    static constexpr float kFlickSpeed = 5.0f;  ///< UI units in the last drag movement
    static constexpr float kVideoEndCloseDelay = 0.5f;
    static constexpr float kControlsHideAfterRequest = 0.05f;
    static constexpr float kLandscapeMatch = 0.75f;

    // Scene data.
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<Rv::RectTransform> _contentTransform;
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _slideshowImageTemplate;
    Rv::Ref<UIVideoControll> _videoControllPanel;
    Rv::Ref<UISubtitle> _subtitlePanel;
    float _hideControllsDelay = 5.0f;
    Rv::Ref<PaginationComponent> _pagination;
    Rv::AnimationCurve _previewAnim = Rv::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::Ref<Rv::GameObject> _topGradient;
    Rv::Ref<UIText> _descriptionText;  ///< the caption

    using UIPopupView::Hide;
    using UIPopupView::Show;
    void Initialize() override;
    /// Does nothing: the slideshow needs its parameters.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(const SlideshowParams& slideshowParams, Action completeCallback, bool skipAnimation);
    void Hide(Action completeCallback, bool skipAnimation) override;
    void FadeInComplete(Action completeCallback) override;
    void FadeOutComplete(Action completeCallback) override;
    void OnBeginDrag(Rv::PointerEventData& eventData) override;
    void OnDrag(Rv::PointerEventData& eventData) override;
    void OnEndDrag(Rv::PointerEventData& eventData) override;
    void Input_OnEscapePressed() override;
    void ShowDebugView() { Hide(nullptr, false); }
    void ShowNext(bool skipAnimation);
    void ShowPrevious(bool skipAnimation);

    [[nodiscard]] Mode CurrentMode() const noexcept { return _mode; }
    [[nodiscard]] int CurrentGalleryIndex() const noexcept { return _currentGalleryIndex; }
    [[nodiscard]] const std::vector<GalleryItem>& Gallery() const noexcept { return _gallery; }
    [[nodiscard]] SlideshowUIImage* CurrentImage() const noexcept;
    [[nodiscard]] SlideshowUIImage* PreviewImage() const noexcept;
    [[nodiscard]] bool IsSwipeAnimating() const noexcept { return _priviewAnimInProgress; }
    [[nodiscard]] bool ControlsVisible() const noexcept { return _controllsVisible; }
    [[nodiscard]] bool PlayingFakeVideo() const noexcept { return _playingFakeVideo; }
    [[nodiscard]] bool VideoModeEnabled() const noexcept { return _videoModeEnabled; }
    [[nodiscard]] const std::string& FirstImageName() const noexcept { return _firstImageName; }

    /// ((value % count) + count) % count: wraps both ways; 0 for no items.
    [[nodiscard]] static int WrapIndex(int value, int count) noexcept;
    /// The device's orientation from gravity: landscape when it pulls more sideways than down.
    [[nodiscard]] static Rv::ScreenOrientation DeviceOrientation(glm::vec3 acceleration) noexcept;
    /// The gallery's items and the index to open on.
    static void PrepareGallery(const SlideshowParams& params, std::vector<GalleryItem>& items, int& index);

protected:
    void Update() override;

private:
    void LoadContent(bool skipAnimation, glm::vec2 fromDir);
    void OnItemFadeInComplete();
    void SwitchToVideoMode();
    void BackToImageMode();
    void StopFakeVideo();
    void OnVideoEnd();
    void OnFakeVideoEnd();
    void FollowDeviceOrientation();
    void ShrinkTowardsGallery();
    void HideCurrent(glm::vec2 dir);
    void OnTap();
    void ShowControls();
    void HideControls();
    void UpdatePreview(float offset);
    void RemovePreview();
    void FinishSwipe(bool switching, int dir);
    [[nodiscard]] SlideshowUIImage* SpawnImage();
    [[nodiscard]] float PreviewAlpha(float x) const;
    [[nodiscard]] static float CanvasX(float screenX);
    [[nodiscard]] bool Swipeable() const noexcept { return _gallery.size() >= 2 && !_priviewAnimInProgress; }

    std::optional<SlideshowParams> _slideshowParams;
    Rv::Ref<SlideshowUIImage> _currentImage;
    int _currentGalleryIndex = 0;
    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    Mode _mode = Mode::None;
    std::string _firstImageName;
    std::vector<GalleryItem> _gallery;
    bool _playingFakeVideo = false;
    bool _videoModeEnabled = false;
    float _dragBeginPos = 0.0f;
    float _dragOffset = 0.0f;
    Rv::Ref<SlideshowUIImage> _previewImage;
    std::optional<glm::vec2> _dragEventData;  ///< the last non-zero drag movement, UI units
    int _currentPreviewDir = 0;
    bool _priviewAnimInProgress = false;
    Rv::RoutineHandle _hideControllsRoutine;
    Rv::RoutineHandle _swipeRoutine;
    Rv::RoutineHandle _closeRoutine;
    bool _controllsVisible = false;

    Rv::ScopedConnection _tapConnection;
    Rv::ScopedConnection _subtitleConnection;
    Rv::ScopedConnection _videoEndConnection;
};

std::string_view EnumName(SlideshowPopupView::Mode m) noexcept;
