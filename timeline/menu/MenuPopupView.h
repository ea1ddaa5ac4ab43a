#pragma once
// The main menu's popup, opened from the timeline's menu button and from an event page: a main
// page with the language choice, about, help, credits, quit and the analytics opt-out. Sub-pages
// replace the main page, and the morphing back button returns from them.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class MainMenuBackButton;
class TransformationUIElementAnimator;
class UIAnimatedElement;
class UIButton;

class MenuPopupView : public UIPopupView {
public:
    using UIPopupView::Hide;
    using UIPopupView::Show;

    // Scene data.
    Rv::Ref<UIButton> _backButton;  ///< closes the popup
    Rv::Ref<Rv::RectTransform> _contentTransform;
    Rv::Ref<UIAnimatedElement> _mainPage;
    Rv::Ref<UIAnimatedElement> _languagesPage;
    Rv::Ref<UIAnimatedElement> _aboutPage;
    Rv::Ref<UIAnimatedElement> _helpPage;
    Rv::Ref<UIAnimatedElement> _creditsPage;  ///< only ever hidden: the credits are a view of their own
    Rv::Ref<MainMenuBackButton> _pageBackButton;

    void Initialize() override;
    /// Does nothing: the popup grows out of the button that opened it.
    void Show(Action completeCallback, bool skipAnimation) override;
    virtual void Show(Rv::RectTransform* callerRectTransform, Action completeCallback, bool skipAnimation);
    void Input_OnEscapePressed() override;

    void ShowMainPage();
    void ShowLanguagesPage();
    void ShowAboutPage();
    void ShowHelpPage();
    void ShowCreditsPage();
    void ShowDebugView();
    /// A `SupportedLanguage` number; unknown numbers are refused.
    void SetLanguage(int language);
    void QuitApp();
    void OptOutAnalytics();

    [[nodiscard]] UIAnimatedElement* CurrentPage() const noexcept { return _currentPage.Get(); }

private:
    void ShowSubPage(const Rv::Ref<UIAnimatedElement>& page);

    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    Rv::Ref<UIAnimatedElement> _currentPage;
    Rv::ScopedConnection _closeConnection;
    Rv::ScopedConnection _pageBackConnection;
};
