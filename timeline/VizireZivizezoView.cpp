/*
 * Runs the timeline screen. Showing it from hidden resets the catalogue to its root page, sets up
 * the filter panel and builds one page from the current page. The menu button and the escape key
 * lead to a popup and a quit dialog through the shared UI controllers. Those controllers and the
 * content manager are looked up at each use and tested for null.
 */
#include "timeline/VizireZivizezoView.h"

#include "core/app/AppConfig.h"
#include "core/app/AppManager.h"
#include "engine/ui/RectTransform.h"
#include "services/content/ContentManager.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/TimelineTagsFilter.h"
#include "ui/controllers/CommonUI.h"
#include "ui/controllers/MainUI.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/widgets/UIButton.h"

using Tenvar::Engine::AppManager;

void VizireZivizezoView::Awake() {
    UIView::Awake();
    if (_menuButton) _menuConnection = _menuButton->onButtonPressed.Subscribe([this] { ShowMenuPopup(); }, *this);
}

void VizireZivizezoView::Show(Action completeCallback, bool skipAnimation) {
    // Read before the base call, which can change visibility; a repeated Show on a visible view
    // must not reset the page or build it again.
    const bool wasVisible = IsVisible();
    UIView::Show(std::move(completeCallback), skipAnimation);
    if (wasVisible) return;
    if (auto* content = AppManager::Content()) {
        // Has to come before LoadCurrentElement, which reads the current page set here.
        content->SetRootAsCurrentPage();
        // Without its root the timeline would stay empty with nothing said.
        if (!content->Root()) ShowContentMissing();
    }
    const auto* config = AppManager::Config();
    if (_filtersPanel) {
        // Promo builds get no filter tabs, and the panel goes without an animation.
        if (config && config->IsPromoBuild())
            _filtersPanel->Hide(nullptr, true);
        else
            _filtersPanel->Show(nullptr, false);
    }
    LoadCurrentElement();
}

void VizireZivizezoView::ShowContentMissing() {
    Rv::Debug::LogError("[Timeline] no catalogue root page: the timeline is empty");
    const std::string text = Tenvar::Localized("CONTENT_LOAD_FAILED", false);
    Rv::Debug::Log("[CommonDialog] " + text);
    if (CommonUI* common = CommonUI::Instance()) common->ShowCommonDialog(text);
}

void VizireZivizezoView::LoadCurrentElement() {
    auto* content = AppManager::Content();
    const Tenvar::CMSPage* page = content ? content->CurrentPage() : nullptr;
    // A categoryID of -1 marks a page outside any category, which is not listed here.
    if (!page || page->categoryID == -1) return;
    ShowPage(_timelinePageTemplate.get(), *page, *content);
}

void VizireZivizezoView::OnEnable() {
    UIView::OnEnable();
    if (MainUI* ui = MainUI::Instance()) ui->EnableParallax(true);
}

void VizireZivizezoView::OnDisable() {
    // Mirrors OnEnable in reverse: parallax goes off before the base class is disabled.
    if (MainUI* ui = MainUI::Instance()) ui->EnableParallax(false);
    UIView::OnDisable();
}

void VizireZivizezoView::ShowMenuPopup() {
    if (MainUI* ui = MainUI::Instance()) ui->ShowMenuPopup(_menuButton ? &_menuButton->rectTransform() : nullptr);
}

void VizireZivizezoView::Input_OnEscapePressed() {
    // Escape is acted on only while this view has focus, so another focused view does not also
    // raise the quit question.
    if (!UIMasterController::Instance().HasFocus<VizireZivizezoView>()) return;
    CommonUI* common = CommonUI::Instance();
    if (!common) return;
    const std::string text = Tenvar::Localized(Tenvar::LocalizationLabelType::QUIT_APP_QUESTION);
    common->ShowCommonDialog(DialogContext(text, [] { AppManager::Quit(); }, nullptr, "", "", true, 1.0f));
}
