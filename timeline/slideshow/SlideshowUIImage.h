#pragma once
// One picture of the slideshow, pooled: it slides in and out from a side, shows a catalogue
// sprite, and can give its place to the playing video's image.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/pools/IRenewableObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class CanvasGroup;
}
class MoveUIElementAnimator;
class UIImage;

class SlideshowUIImage : public UIAnimatedElement, public Tenvar::PoolSystem::IRenewableObject {
public:
    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;

    Rv::Ref<UIImage> _image;  ///< scene data

    void Initialize() override;
    /// Slides in from `fromDir` (in screen widths) showing `imageName`, else `videoName`.
    void Show(const std::string& imageName, const std::string& videoName, Action completeCallback,
              bool skipAnimation, glm::vec2 fromDir);
    void Hide(Action completeCallback, bool skipAnimation, glm::vec2 fromDir);
    /// Hides, runs the completion, then goes back to the pool.
    void HideAndCache(Action completeCallback, bool skipAnimation, glm::vec2 fromDir);
    /// Waits for the player's first frame, then (unless fake) shows the video instead of the sprite.
    void SwitchToVideoMode(bool handleAspect, bool fakeVideo);
    /// The cached sprite back, no video material, the template's height.
    void SwitchToImageMode();
    /// The picture's height follows its width by the video's proportions.
    void HandleAspectRatio();
    void SetAlpha(float alpha);
    void Cache() override;

    [[nodiscard]] const std::string& ImageName() const noexcept { return _imageName; }
    [[nodiscard]] const std::string& VideoName() const noexcept { return _videoName; }
    /// Whether the video's image is shown in place of the sprite.
    [[nodiscard]] bool ShowsVideo() const noexcept { return _showsVideo; }
    [[nodiscard]] float Alpha() const noexcept;

private:
    static Rv::Routine VideoWait(Rv::Ref<SlideshowUIImage> self, bool handleAspect, bool fakeVideo);
    void LoadSprite();

    std::string _imageName;
    std::string _videoName;
    std::optional<Rv::Sprite> _spriteCache;
    float _originalWidth = 0.0f;
    float _originalHeight = 0.0f;
    float _originalImageWidth = 0.0f;  ///< a video widens the image to a landscape screen
    Rv::Ref<MoveUIElementAnimator> _moveAnimator;
    Rv::Ref<Rv::CanvasGroup> _canvasGroup;
    Rv::RoutineHandle _videoWaitRoutine;
    bool _showsVideo = false;
};
