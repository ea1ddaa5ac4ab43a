#pragma once
// The illustrated tutorials: the onboarding of the main menu, the AR tutorial before the first
// placement, and an experience's own tutorial or tips. One page at a time from the UI pool, with
// page dots, next and back buttons, sideways swipes and an accept button on the last page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/pools/PoolTemplates.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "services/content/CMSData.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
}
class PaginationComponent;
class TransformationUIElementAnimator;
class TutorialPage;
class UIButton;

class TutorialPopupView : public UIPopupView,
                          public Rv::IBeginDragHandler,
                          public Rv::IDragHandler,
                          public Rv::IEndDragHandler {
public:
    using UIPopupView::Hide;
    using UIPopupView::Show;

    struct TutorialItem {
        std::string imageName;
        std::string videoName;
    };

    // Scene data.
    Rv::Ref<UIButton> _backButton;
    Rv::Ref<Rv::RectTransform> _contentTransform;  ///< parent of the pages
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _quizQuestionPageTemplate;  ///< the page
    Rv::Ref<UIButton> _acceptButton;
    Rv::Ref<UIButton> _nextButton;
    Rv::Ref<PaginationComponent> _pagination;

    void Initialize() override;
    /// Does nothing: the popup opens only for a tutorial.
    void Show(Action completeCallback, bool skipAnimation) override;
    void FadeInComplete(Action completeCallback) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void FadeOutComplete(Action completeCallback) override;
    void Input_OnEscapePressed() override;
    void OnBeginDrag(Rv::PointerEventData& eventData) override;
    void OnDrag(Rv::PointerEventData& eventData) override;
    void OnEndDrag(Rv::PointerEventData& eventData) override;
    /// Opens tutorial `tutorialID`; `closedCallback` runs once after a close by CloseTutorial (the
    /// accept button, a page's close button, the back key), not after a close by the background.
    virtual void Show(int tutorialID, Rv::RectTransform* callerTransform, Action completeCallback,
                      Action closedCallback, bool skipAnimation, bool tipsMode);

    void NextPage();
    void PreviousPage();
    void CloseTutorial();

    [[nodiscard]] const std::vector<TutorialItem>& Pages() const noexcept { return _tutorialPages; }
    [[nodiscard]] int CurrentPageIndex() const noexcept { return _currentPageIndex; }
    [[nodiscard]] TutorialPage* CurrentPage() const noexcept { return _currentPage.Get(); }
    [[nodiscard]] bool TipsMode() const noexcept { return _tipsMode; }
    [[nodiscard]] const std::optional<Tenvar::CMSTutorial>& CurrentTutorial() const noexcept { return _currentTutorial; }

    /// The pages of a record: each position whose image or video is set, in order; positions past
    /// the shorter of the two lists are left out.
    [[nodiscard]] static std::vector<TutorialItem> PagesOf(const Tenvar::CMSTutorial& tutorial);

private:
    void LoadCurrentPage(bool skipAnimation, glm::vec2 direction);
    void HideCurrentPage(glm::vec2 direction, bool skipAnimation);
    [[nodiscard]] TutorialPage* SpawnPage();
    [[nodiscard]] int PageCount() const noexcept { return static_cast<int>(_tutorialPages.size()); }

    std::optional<Tenvar::CMSTutorial> _currentTutorial;
    Rv::Ref<TutorialPage> _currentPage;
    std::vector<TutorialItem> _tutorialPages;
    int _currentPageIndex = 0;
    Rv::Ref<TransformationUIElementAnimator> _transformationAnimator;
    Action _closedCallback;
    bool _tipsMode = false;
    std::optional<glm::vec2> _dragEventData;  ///< the last real movement of the drag in progress
    std::vector<Rv::ScopedConnection> _buttonConnections;
};
