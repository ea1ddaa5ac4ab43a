#pragma once
// The prev / list / next bar of the overviews: each button calls the callback given at show time,
// sends its analytics once per bar and puts away the help hand that points at the bar.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

class HelpHandUIElement;
class UIButton;

class UISpotsNavigation : public UIAnimatedElement {
public:
    using UIAnimatedElement::Show;

    // Scene data.
    Rv::Ref<UIButton> _prevButton;
    Rv::Ref<UIButton> _nextButton;
    Rv::Ref<UIButton> _listButton;
    Rv::Ref<HelpHandUIElement> _helpHand;  ///< optional

    void Initialize() override;
    /// Shows the bar without click callbacks.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(Action onListClick, Action onPrevClick, Action onNextClick, Action completeCallback,
                      bool skipAnimation);

    void OnNextClick();
    void OnPrevClick();
    void OnListClick();
    /// Shows or hides that button with its animation.
    void ShowNextButton(bool val);
    void ShowPrevButton(bool val);

    [[nodiscard]] bool ArrowEventSent() const noexcept { return _useArrowEventSent; }
    [[nodiscard]] bool ListEventSent() const noexcept { return _openListEventSent; }

private:
    void OnArrowClick(Action callback);
    void HideHelpHand();

    Action _onListClick;
    Action _onNextClick;
    Action _onPrevClick;
    bool _useArrowEventSent = false;
    bool _openListEventSent = false;
    Rv::ScopedConnection _prevConnection;
    Rv::ScopedConnection _nextConnection;
    Rv::ScopedConnection _listConnection;
};
