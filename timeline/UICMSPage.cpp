/*
 * Turns one catalogue record into a stack of fragments and answers the clicks they raise. Show
 * stores the record and then calls BuildFragments, which adds a fragment for each kind of content
 * the record has and gives the clickable ones callbacks into the click handlers. The handlers read
 * the stored record or the slideshow parameters they receive and pass the request on to the main
 * UI, the level controller or the content manager. Cache undoes the build by releasing the
 * fragments before the page itself goes back to the pool.
 */
#include "timeline/UICMSPage.h"

#include <algorithm>

#include "core/app/AppManager.h"
#include "core/level/LevelController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/content/ContentManager.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/CatalogueSprites.h"
#include "timeline/fragments/ButtonUIContentElementFragment.h"
#include "timeline/fragments/GalleryUIContentElementFragment.h"
#include "timeline/fragments/ImageUIContentElementFragment.h"
#include "timeline/fragments/SpaceUIContentElementFragment.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "ui/controllers/MainUI.h"

using Tenvar::AnalyticsEvent;
using Tenvar::Engine::AppManager;

namespace {
// The play button's label in the current language.
std::string PlayLabel() {
    return Tenvar::Localized(Tenvar::LocalizationLabelType::PLAY);
}
}  // namespace

void UICMSPage::Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
                     bool skipAnimation) {
    UICMSElement::Show(content, owner, std::move(completeCallback), skipAnimation);
    _contentItem = content;
    // Must follow the assignment above, because the standard build returns at once without a
    // record. The call is virtual, so a derived page's build runs from here.
    BuildFragments();
}

void UICMSPage::BuildFragments() {
    if (!_contentItem) return;
    const Tenvar::CMSPage& page = *_contentItem;
    // The click callbacks hold this reference and test it before use, since a click can arrive
    // after the page has gone.
    const Rv::Ref<UICMSPage> self(this);
    const auto* content = AppManager::Content();
    // Zero is a valid gallery id; a negative one means the page has no gallery. If the content
    // manager is missing, the fragment is still added and shown with a null gallery.
    if (page.galleryID >= 0)
        if (auto* gallery = AddFragment<GalleryUIContentElementFragment>())
            gallery->Show(this, content ? content->GetContentGallery(page.galleryID) : nullptr,
                          [self](const SlideshowParams& p) {
                              if (self) self->ImageButtonClick(p);
                          });
    if (page.sceneID != Tenvar::SceneID::None)
        if (auto* play = AddFragment<ButtonUIContentElementFragment>())
            play->Show(
                this,
                [self] {
                    if (self) self->PlayButtonClick();
                },
                PlayLabel(), std::nullopt);
    if (!page.video.empty())
        if (auto* still = AddFragment<ImageUIContentElementFragment>()) {
            // The click needs the still's rectangle at that moment, so the fragment is looked up
            // again through a reference and the click is dropped if it no longer exists.
            const Rv::Ref<ImageUIContentElementFragment> stillRef(still);
            // Copied so that the callback owns its string and does not depend on the record.
            const std::string video = page.video;
            still->Show(
                this,
                [self, stillRef, video] {
                    if (self && stillRef)
                        self->VideoButtonClick(SlideshowParams("", std::nullopt, stillRef->ButtonImageRectTransform(), video));
                },
                Timeline::CatalogueSprite(page.video), glm::vec2(1000.0f, 0.0f), false);
        }
    if (!page.description.empty()) {
        if (auto* text = AddFragment<TextUIContentElementFragment>()) text->Show(this, page.description);
        if (auto* space = AddFragment<SpaceUIContentElementFragment>()) space->Show(this, 200.0f);
    }
}

void UICMSPage::ThumbnailClick(const Tenvar::CMSPage* content, Rv::RectTransform* callerRect) {
    const auto* page = content;
    auto* manager = AppManager::Content();
    if (!page || !manager) return;
    // Set before either branch, so the current page is already in place when the popup opens or
    // the owner refreshes its list.
    manager->SetCurrentPage(*page);
    // A page with category -1 opens as a popup from the clicked rectangle; for other pages the
    // owner rebuilds its list.
    if (page->categoryID == -1) {
        if (MainUI* ui = MainUI::Instance()) ui->ShowPagePopup(callerRect, nullptr);
    } else if (IListController* owner = Owner()) {
        owner->RefreshList();
    }
}

void UICMSPage::RemoveFragment(UIContentElementFragment& fragment) {
    // Drops the entry without hiding the fragment, and sweeps out references that have become
    // empty on the way.
    std::erase_if(_fragments, [&](const Rv::Ref<UIContentElementFragment>& f) { return !f || f.Get() == &fragment; });
}

void UICMSPage::Cache() {
    // The loop walks a local list, so a call to RemoveFragment during it cannot disturb the
    // iteration. The clear is needed because a moved-from vector has no guaranteed contents.
    auto fragments = std::move(_fragments);
    _fragments.clear();
    for (auto& f : fragments)
        if (f) f->HideAndCache();
    _contentItem = nullptr;
    UICMSElement::Cache();
}

void UICMSPage::PlayButtonClick() {
    if (!_contentItem || _contentItem->sceneID == Tenvar::SceneID::None) return;
    if (auto* content = AppManager::Content()) {
        // Recorded before the level closes, so that a timeline built later can read this id back
        // and slide to the same row.
        content->SetLastSelectedTimelineElementID(_contentItem->id);
        content->SetLastSelectedTimelineElementInRecModeNoUI(_contentItem->recModeNoUI);
    }
    if (auto* level = Tenvar::LevelController::Instance()) level->CloseLevel(_contentItem->sceneID);
}

void UICMSPage::QuizButtonClick(Rv::RectTransform* callerRect) {
    // Quiz ids use -1 for none, so 0 still opens a quiz.
    if (!_contentItem || _contentItem->quizID == -1) return;
    if (MainUI* ui = MainUI::Instance()) ui->ShowQuizPopup(_contentItem->quizID, callerRect);
}

void UICMSPage::ImageButtonClick(const SlideshowParams& params) {
    if (MainUI* ui = MainUI::Instance())
        ui->ShowSlideshowPopup(params);
    if (auto* analytics = AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(AnalyticsEvent::timeline_event_gallery_opened);
}

void UICMSPage::VideoButtonClick(const SlideshowParams& params) {
    if (MainUI* ui = MainUI::Instance())
        ui->ShowSlideshowPopup(params);
    if (auto* analytics = AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(AnalyticsEvent::timeline_event_video_opened);
}
