#pragma once
// Shows what was captured, the photo in the image or the video playing in the player, fitted
// to the screen's orientation; share hands it to the sharing service, back returns to the game
// and, once the game is shown again, ends the recorder's share state.
#include <memory>

#include "ar/ui/ShareViewParams.h"
#include "engine/core/Event.h"
#include "ui/views/UIView.h"

namespace Rv {
class Image;
class RectTransform;
class RenderTexture;
class VideoPlayer;
}  // namespace Rv
class UIButton;

class ExperienceShareView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<Rv::Image> _rawImage;  ///< the photo's picture
    Rv::Ref<Rv::VideoPlayer> _videoPlayer;
    Rv::Ref<Rv::Image> _videoImage;  ///< shows the player's picture
    Rv::Ref<Rv::RectTransform> _videoRectTransform;
    Rv::Ref<UIButton> _shareButton;
    Rv::Ref<UIButton> _backButton;

    void Initialize() override;
    /// Does nothing: the view is only shown with what it shares.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(ShareViewParams shareParams, Action completeCallback, bool skipAnimation);
    void Input_OnEscapePressed() override { BackPressed(); }

    void SharePressed();
    void BackPressed();
    void ShareComplete();
    void FBSharePressed() {}

    [[nodiscard]] const ShareViewParams& Params() const noexcept { return _shareParams; }

private:
    void PlayVideo();
    void ShowPhoto();
    Rv::Routine FitVideoNextFrame(bool portrait);

    ShareViewParams _shareParams;
    std::shared_ptr<Rv::RenderTexture> _photoTarget;  // the photo as the image's picture
    std::shared_ptr<Rv::RenderTexture> _videoTarget;
    Rv::ScopedConnection _shareConnection;
    Rv::ScopedConnection _backConnection;
};
