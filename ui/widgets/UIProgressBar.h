#pragma once
// A bar that shows a value, set at once or animated towards a target in game time.
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "ui/views/UIElement.h"

namespace Rv {
class Image;
class RectTransform;
}  // namespace Rv
class UIImage;
class UIText;

class UIProgressBar : public UIElement {
public:
    using UIElement::Show;

    // Scene data.
    Rv::Ref<UIText> progressText;
    Rv::Ref<Rv::RectTransform> progressBar;  ///< scaled in x
    Rv::Ref<UIImage> progressBarUIImage;
    Rv::Ref<Rv::Image> progressBarImage;
    float currentProgress = 0.0f;
    float maxProgress = 1.0f;
    float defaultProgressAnimDuration = 1.0f;

    void Show(float current, float max);
    void Hide() override;
    void SetProgress(float v);
    void SetProgressText(float v);
    /// Every 1/60 s of game time towards `target`; exactly `target` at the end.
    void AnimToProgress(float target, float duration);
    void ResetProgressRoutine();
    void SetBarColor(const Rv::Color& c);
    [[nodiscard]] Rv::Color GetBarColor() const;
    [[nodiscard]] float CurrentProgress() const noexcept { return currentProgress; }
    [[nodiscard]] bool IsAnimating() const noexcept { return static_cast<bool>(animProgressRoutine); }

protected:
    virtual void OnProgressAnimBegin() {}
    virtual void OnProgressAnimFinished() {}

private:
    Rv::RoutineHandle animProgressRoutine;
};
