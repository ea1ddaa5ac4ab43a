/*
 * Runs the menu popup as a main page and sub-pages that fade in turn, never swapping until the old
 * page is out. `_currentPage` names the page wanted, which during a fade is not yet the one on
 * screen; fade callbacks compare against it before showing anything, so a later choice wins. Show
 * resets this state and starts at the main page. The title button follows along, collapsing into a
 * back button for sub-pages and expanding again for the main page.
 */
#include "timeline/menu/MenuPopupView.h"

#include "core/analytics/AnalyticsEvent.h"
#include "core/app/AppManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/analytics/AnalyticsController.h"
#include "services/localization/SupportedLanguage.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/menu/CreditsView.h"
#include "ui/animators/TransformationUIElementAnimator.h"
#include "ui/controllers/MainUI.h"
#include "ui/views/UIAnimatedElement.h"
#include "ui/views/ViewAspect.h"
#include "ui/widgets/MainMenuBackButton.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;

void MenuPopupView::Initialize() {
    UIPopupView::Initialize();
    // The animator has to be on the same object already. Without one the popup still opens, but
    // the caller's rectangle goes unused.
    _transformationAnimator = Rv::Ref<TransformationUIElementAnimator>(
        GetGameObject().GetComponent<TransformationUIElementAnimator>());
    const Rv::Ref<MenuPopupView> self(this);
    if (UIButton* close = _backButton.Get())
        _closeConnection = close->onButtonPressed.Subscribe([self] {
            if (self) self->Hide(nullptr, false);
        });
    if (MainMenuBackButton* back = _pageBackButton.Get())
        _pageBackConnection = back->onButtonPressed.Subscribe([self] {
            if (self) self->ShowMainPage();
        });
}

void MenuPopupView::Show(Action /*completeCallback*/, bool /*skipAnimation*/) {}

void MenuPopupView::Show(Rv::RectTransform* callerRectTransform, Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    // Given before the base Show, which starts the opening, so that the animation knows the button
    // to grow from.
    if (TransformationUIElementAnimator* animator = _transformationAnimator.Get())
        animator->SetCallerRectTransform(callerRectTransform);
    UIPopupView::Show(std::move(completeCallback), skipAnimation);
    if (MainMenuBackButton* back = _pageBackButton.Get()) back->Show(nullptr, false);
    // Hides the pages at once, as the popup may have been closed on a sub-page that would
    // otherwise still be there.
    for (const Rv::Ref<UIAnimatedElement>* page : {&_mainPage, &_languagesPage, &_aboutPage, &_helpPage, &_creditsPage})
        if (UIAnimatedElement* p = page->Get()) p->Hide(nullptr, true);
    // With no current page, ShowMainPage takes its last branch and shows the main page directly
    // instead of waiting for another to fade out.
    _currentPage.Reset();
    ShowMainPage();
    if (Tenvar::IAnalyticsLogger* analytics = AppManager::AnalyticsLog())
        analytics->LogEvent(Tenvar::AnalyticsEvent::timeline_menu_opened);
}

// Handles three cases: a sub-page chosen but not visible yet, a visible sub-page that must fade
// out first, and no sub-page at all.
void MenuPopupView::ShowMainPage() {
    UIAnimatedElement* main = _mainPage.Get();
    if (UIAnimatedElement* current = _currentPage.Get(); current && current != main && !current->IsVisible()) {
        // Chosen while the main page was still fading out: nothing else to wait for.
        current->Hide(nullptr, true);
        if (main) {
            main->Hide(nullptr, true);
            main->Show(nullptr, false);
        }
    } else if (current && current != main) {
        const Rv::Ref<MenuPopupView> self(this);
        current->Hide(
            [self] {
                // Another page may have been chosen while this one faded out.
                if (self && self->_currentPage == self->_mainPage && self->_mainPage)
                    self->_mainPage->Show(nullptr, false);
            },
            false);
    } else if (main) {
        main->Show(nullptr, false);
    }
    // The callback above compares against this value when the fade-out ends.
    _currentPage = _mainPage;
    if (MainMenuBackButton* back = _pageBackButton.Get()) {
        // The main page has nothing to go back to, so the title takes no presses there.
        back->SetInteractable(false);
        back->Expand();
    }
}

// The wanted page is set before the main page's fade starts. If About is chosen and then Help
// during that fade, `_currentPage` is Help, so About's callback finds a mismatch and shows
// nothing.
void MenuPopupView::ShowSubPage(const Rv::Ref<UIAnimatedElement>& page) {
    _currentPage = page;
    const Rv::Ref<MenuPopupView> self(this);
    const Rv::Ref<UIAnimatedElement> target = page;
    auto showPage = [self, target] {
        if (self && target && self->_currentPage == target) target->Show(nullptr, false);
    };
    if (UIAnimatedElement* main = _mainPage.Get())
        main->Hide(showPage, false);
    else
        showPage();
    if (MainMenuBackButton* back = _pageBackButton.Get()) {
        const Rv::Ref<MainMenuBackButton> button(back);
        // The button accepts presses only once it has finished collapsing.
        back->Collaps([button] {
            if (button) button->SetInteractable(true);
        });
    }
}

void MenuPopupView::ShowLanguagesPage() { ShowSubPage(_languagesPage); }
void MenuPopupView::ShowAboutPage() { ShowSubPage(_aboutPage); }
void MenuPopupView::ShowHelpPage() { ShowSubPage(_helpPage); }

// Leaves the popup for a separate view; `_creditsPage` is not shown.
void MenuPopupView::ShowCreditsPage() {
    Hide(nullptr, false);
    if (MainUI* ui = MainUI::Instance()) ui->SwitchView<CreditsView>();
}

void MenuPopupView::ShowDebugView() {
    Hide(nullptr, false);
}

// Unknown numbers stop here and leave the language as it is. The marks on the languages page are
// updated through the language-change event, so nothing is redrawn here.
void MenuPopupView::SetLanguage(int language) {
    const auto chosen = static_cast<Tenvar::SupportedLanguage>(language);
    if (!Tenvar::IsKnownLanguage(chosen)) {
        Rv::Debug::LogWarning(Rv::Str("[MenuPopupView] no language number ", language));
        return;
    }
    if (auto* texts = AppManager::Localization()) texts->SetLanguage(chosen);
}

void MenuPopupView::QuitApp() {
    AppManager::Quit();
}

void MenuPopupView::OptOutAnalytics() {
    if (auto* analytics = AppManager::Analytics()) analytics->OptOutAnalytics();
}

void MenuPopupView::Input_OnEscapePressed() {
    // Whenever it listens, whichever page is up: the key closes the whole popup.
    ViewAspect::ConsumeEscape();
    Hide(nullptr, false);
}
