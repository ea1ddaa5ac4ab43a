#pragma once
// The video control bar: play/pause, 10-second seeks, a seek slider, elapsed and total time. It
// follows the scene's VideoPlayerManager while shown.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class Button;

class Slider;
class Text;
}  // namespace Rv

class UIVideoControll : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<Rv::Button> _playButton;
    Rv::Ref<Rv::Button> _backgroundButton;
    Rv::Ref<Rv::Slider> _slider;
    Rv::Ref<Rv::Text> _timerText;
    Rv::Ref<Rv::Text> _durationText;
    Rv::Ref<Rv::GameObject> _playIcon;
    Rv::Ref<Rv::GameObject> _pauseIcon;

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    /// Shows the bar in front, with the player's state; `hideCallback` runs on a background tap.
    void Show(Action hideCallback, Action completeCallback, bool skipAnimation);
    void Hide(Action completeCallback, bool skipAnimation) override;

    void OnPlayPressed();
    void OnBackgroundPressed();
    void OnSeekPressed(int dir);
    void OnSliderPointerDown(float normalizedValue);
    void OnNormalizedTimeSet(float normalizedValue);

    /// Whole minutes and seconds, two digits at least each: 75 minutes read "75:00".
    [[nodiscard]] static std::string FormatTime(double seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateView();
    void RefreshPlayIcon();
    void RefreshDuration();

    Action _hideCallback;
    bool _blockUpdate = false;
    std::string _timerString;
    Rv::ScopedConnection _playClick, _backgroundClick;
    Rv::ScopedConnection _preparedConnection, _seekConnection;
};
