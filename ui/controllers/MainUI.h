#pragma once
// The main menu's controller: the intro, the timeline, the menu, page, slideshow and quiz popups,
// the credits and the onboarding tutorial. The screens of the timeline layer plug in through the
// hooks below; a hook left empty logs that its screen is absent.
#include <functional>

#include "engine/core/Event.h"
#include "ui/controllers/UIControllerBase.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
struct SlideshowParams;

class MainUI : public UIControllerBase<MainUI> {
public:
    using Action = std::function<void()>;
    static constexpr int kOnboardingTutorialID = 200;

    // Scene data.
    Rv::Ref<UIView> _debugView;
    Rv::Ref<UIView> _vizireZivizezoView;  ///< the timeline view
    Rv::Ref<UIPopupView> _pagePopup;
    Rv::Ref<UIPopupView> _menuPopup;
    Rv::Ref<UIPopupView> _slideshowPopup;
    Rv::Ref<UIPopupView> _quizPopup;
    Rv::Ref<UIView> _creditsView;
    Rv::Ref<UIPopupView> _tutorialPopup;
    Rv::Ref<Rv::GameObject> _parallax;  ///< the timeline's parallax background

    // Hooks the timeline layer sets.
    /// Switches to the timeline view.
    Action showTimeline;
    /// Starts the parallax intro, calling back when it ends.
    std::function<void(Action onFinished)> beginParallaxIntro;
    std::function<void()> skipParallaxIntro;
    /// Shows the tutorial popup for a content id, calling back when it closes.
    std::function<void(int contentID, Action onClosed)> showTutorialPopup;
    std::function<void(int quizID, Rv::RectTransform* callerRect)> showQuizPopup;
    /// Opens the menu popup growing out of the pressed button; empty: the plain popup show.
    std::function<void(Rv::RectTransform* callerRect)> showMenuPopup;
    /// Opens the slideshow popup on a gallery picture or a video.
    std::function<void(const SlideshowParams&)> showSlideshowPopup;

    void Initialize() override;
    void BeginIntro();
    void SkipIntro();
    void ShowPagePopup(Rv::RectTransform* callerRect, Action completeCallback);
    void ShowMenuPopup(Rv::RectTransform* callerRect);
    void ShowQuizPopup(int quizID, Rv::RectTransform* callerRect);
    void ShowSlideshowPopup(const SlideshowParams& slideshowParams);
    void ShowCreditsPopup();
    [[nodiscard]] bool IsParallaxEnabled() const noexcept;
    void EnableParallax(bool enabled);
    void ForceLayoutRebuild_PagePopupView();
    bool TryShowOnboardingTutorial();

protected:
    void Awake() override;
    void Start() override;

private:
    void IntroFinished();
    void ShowTimeline();
    void OnBeforeLevelClose();

    Rv::ScopedConnection _beforeCloseConnection;
};
