/*
 * Links the prev, next and list buttons to callbacks that are replaced on every Show. Initialize
 * subscribes to the buttons and shows the help hand. A click then runs its callback, logs its
 * analytics event if that is still due, and hides the hand.
 */
#include "ui/widgets/UISpotsNavigation.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/UIButton.h"

namespace {

void ShowButton(UIButton* button, bool visible) {
    if (!button) return;
    if (visible)
        button->Show(nullptr, false);
    else
        button->Hide(nullptr, false);
}

// Without an analytics service the event is dropped; the callers set their flag beforehand, so it
// is not tried again.
void LogPageEvent(Tenvar::AnalyticsEvent event) {
    if (auto* analytics = Tenvar::Engine::AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(event);
}

}  // namespace

void UISpotsNavigation::Initialize() {
    UIAnimatedElement::Initialize();
    // Reassigning the connections keeps one subscription however often this runs.
    if (UIButton* b = _prevButton.Get()) _prevConnection = b->onButtonPressed.Subscribe([this] { OnPrevClick(); }, *this);
    if (UIButton* b = _nextButton.Get()) _nextConnection = b->onButtonPressed.Subscribe([this] { OnNextClick(); }, *this);
    if (UIButton* b = _listButton.Get()) _listConnection = b->onButtonPressed.Subscribe([this] { OnListClick(); }, *this);
    if (HelpHandUIElement* hand = _helpHand.Get()) {
        hand->Show(nullptr, false);
        hand->SetTargetPositionOffset({0.0f, 0.0f});
    }
}

void UISpotsNavigation::Show(Action completeCallback, bool skipAnimation) {
    // The three nulls also clear callbacks left from an earlier Show.
    Show(nullptr, nullptr, nullptr, std::move(completeCallback), skipAnimation);
}

void UISpotsNavigation::Show(Action onListClick, Action onPrevClick, Action onNextClick, Action completeCallback,
                             bool skipAnimation) {
    // Stored before the base Show, so the clicks are already wired when it starts the animation or
    // runs completeCallback.
    _onListClick = std::move(onListClick);
    _onPrevClick = std::move(onPrevClick);
    _onNextClick = std::move(onNextClick);
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
}

void UISpotsNavigation::OnNextClick() { OnArrowClick(_onNextClick); }

void UISpotsNavigation::OnPrevClick() { OnArrowClick(_onPrevClick); }

void UISpotsNavigation::OnArrowClick(Action callback) {  // a copy: the callback may show the bar anew
    if (callback) callback();
    // Prev and next share one flag: the event says the arrows were used at all.
    if (!_useArrowEventSent) {
        _useArrowEventSent = true;
        LogPageEvent(Tenvar::AnalyticsEvent::exp_navigation_arrow_used);
    }
    HideHelpHand();
}

void UISpotsNavigation::OnListClick() {
    if (_onListClick) _onListClick();
    // The list has its own flag, so a bar logs at most two events: one for the arrows and one for
    // the list. Show resets neither flag, so reopening the same bar logs nothing more.
    if (!_openListEventSent) {
        _openListEventSent = true;
        LogPageEvent(Tenvar::AnalyticsEvent::exp_navigation_list_opened);
    }
    HideHelpHand();
}

void UISpotsNavigation::ShowNextButton(bool val) { ShowButton(_nextButton.Get(), val); }

void UISpotsNavigation::ShowPrevButton(bool val) { ShowButton(_prevButton.Get(), val); }

void UISpotsNavigation::HideHelpHand() {
    // The visibility check keeps later clicks from hiding a hand that is already gone.
    if (HelpHandUIElement* hand = _helpHand.Get(); hand && hand->IsVisible()) hand->Hide(nullptr, false);
}
