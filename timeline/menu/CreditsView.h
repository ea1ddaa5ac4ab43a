#pragma once
// The credits: a full-screen text that scrolls up on its own, starting over from below once it
// has passed, pausing while a finger is down; the back key returns to the timeline.
#include <vector>

#include "engine/core/Event.h"
#include "ui/views/UIView.h"

namespace Rv {
class ScrollRect;
}
class TextUIContentElementFragment;
class UIButton;

class CreditsView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    /// How far below the viewport the text waits before its first auto-scroll frame.
    static constexpr float kStartBelow = 50.0f;
    /// Dragged more than this below the start, the text snaps back to it.
    static constexpr float kSnapBelow = 10.0f;

    // Scene data.
    Rv::Ref<TextUIContentElementFragment> _halcyraDesc;
    Rv::Ref<Rv::ScrollRect> _crollRect;
    float _autoScrollSpeed = 10.0f;  ///< UI units per second
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<UIButton> _tenvarLogoButton;
    Rv::Ref<UIButton> _halcyraLogoButton;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void FadeInComplete(Action completeCallback) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void Input_OnEscapePressed() override;

    void BackPressed();
    void TenvarLogoPressed();
    void HalcyraLogoPressed();

    [[nodiscard]] bool AutoScrollEnabled() const noexcept { return _autoScrollEnabled; }
    /// The auto-scroll's next content position: `y` the content's anchored y, `viewport` the
    /// viewport's height, `content` the content's own height.
    [[nodiscard]] static float NextScrollY(float y, float viewport, float content, float step) noexcept;

protected:
    void Update() override;

private:
    bool _autoScrollEnabled = false;
    std::vector<Rv::ScopedConnection> _buttonConnections;
};
