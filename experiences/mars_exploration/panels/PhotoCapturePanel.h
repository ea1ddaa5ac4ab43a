#pragma once
// The panorama task's panel: the title and tip over the 360-degree picture with a shutter button;
// the capture flashes, sounds the shutter and shows the preview, whose button continues.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/views/UIAnimatedElement.h"

class UIButton;
class UIText;
namespace TenvarVR::UI {
class OpactityUiAnimation;
}

namespace Tenvar {

class PhotoCaptureAnimationSequence;

class PhotoCapturePanel final : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<UIText> _titleText;
    Rv::Ref<UIText> _tipText;
    Rv::Ref<UIText> _tipTextPreview;
    Rv::Ref<UIButton> _captureButton;
    Rv::Ref<UIButton> _continueButton;  ///< hidden on show; the preview carries its own
    Rv::Ref<TenvarVR::UI::OpactityUiAnimation> _flashAnimation;
    Rv::Ref<UIAnimatedElement> _previewPanel;

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    void Show(PhotoCaptureAnimationSequence* sequence, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override {
        Show(nullptr, std::move(completeCallback), skipAnimation);
    }
    /// The shutter button.
    void Capture();
    /// The preview's button.
    void Continue();

    [[nodiscard]] PhotoCaptureAnimationSequence* Sequence() const noexcept { return _sequence.Get(); }

private:
    static Rv::Routine FlashRoutine(Rv::Ref<PhotoCapturePanel> self);

    Rv::Ref<PhotoCaptureAnimationSequence> _sequence;
    Rv::RoutineHandle _flashRoutine;
};

}  // namespace Tenvar
