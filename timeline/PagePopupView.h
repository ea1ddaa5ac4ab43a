#pragma once
// The popup of one event page: it grows out of the tapped thumbnail, over a background picture
// that slides in.
#include <memory>

#include "core/pools/PoolTemplates.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "timeline/IListController.h"
#include "timeline/ListItems.h"
#include "ui/views/UIPopupView.h"

namespace Rv {
class RectTransform;
class ScrollRect;
}
class UIButton;
class UIImage;

class PagePopupView : public UIPopupView, public IListController {
public:
    using UIPopupView::Hide;
    using UIPopupView::Show;

    // Scene data.
    std::shared_ptr<const Tenvar::PoolSystem::PoolTemplate> _pageTemplate;
    Rv::Ref<Rv::RectTransform> _contentTransform;
    Rv::Ref<Rv::ScrollRect> _scrollView;
    Rv::Ref<UIImage> _backgroundImage;
    Rv::AnimationCurve _backgroundShow = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _backgroundHide = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::Ref<UIButton> _menuButton;  ///< opens the main menu popup over the page

    void Initialize() override;
    virtual void Show(Rv::RectTransform* callerRect, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override { Show(nullptr, std::move(completeCallback), skipAnimation); }
    void Hide(Action completeCallback, bool skipAnimation) override;
    void FadeOutComplete(Action completeCallback) override;
    void Input_OnEscapePressed() override;
    void ShowDebugView() { Hide(nullptr, false); }
    /// The main menu popup, growing out of the page's menu button.
    void ShowMenuPopup();

    void RefreshList() override;
    void RemoveListItem(UICMSElement& item) override;
    void HideList() override { Hide(nullptr, false); }
    [[nodiscard]] Rv::ScrollRect* ScrollArea() const override { return _scrollView.Get(); }
    [[nodiscard]] const Timeline::ListItems& ListItemsShown() const noexcept { return _listItems; }

protected:
    void Awake() override;

private:
    void LoadCurrentElement();
    void AnimateBackground(bool show);

    Timeline::ListItems _listItems;
    Rv::RoutineHandle _backgroundRoutine;
    Rv::RoutineHandle _scrollRoutine;
    Rv::ScopedConnection _menuConnection;
};
