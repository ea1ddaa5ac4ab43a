/*
 * Fills a catalogue page with its title, description, tags and galleries, followed by either a
 * quiz prompt or the video section. Show resets the state left by an earlier page, and
 * BuildFragments calls BuildLockedFragments to choose that last part. OnEnable exchanges the
 * prompt for the video section when the completed quiz matches the page's, then scrolls the
 * owner's list. Cache undoes all of this before the base class caches the page.
 */
#include "timeline/DadereROVIDUror.h"

#include <algorithm>

#include "core/app/AppConfig.h"
#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "core/save/RedvaleSaveManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/math/Math.h"
#include "engine/platform/Application.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "services/analytics/AnalyticsController.h"
#include "services/content/ContentManager.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "timeline/CatalogueSprites.h"
#include "timeline/HeightByScrollRectPosition.h"
#include "timeline/TagsListUIElement.h"
#include "timeline/fragments/GalleryUIContentElementFragment.h"
#include "timeline/fragments/SpaceUIContentElementFragment.h"
#include "timeline/fragments/TextUIContentElementFragment.h"
#include "timeline/fragments/VideoImageUIContentElementFragment.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tenvar::AnalyticsEvent;
using Tenvar::LocalizationLabelType;
using Tenvar::Engine::AppManager;
using Tenvar::Extensions::BehaviourExtensions;

namespace {
// A missing config counts as progress saving being off.
bool SaveProgress() {
    const auto* config = AppManager::Config();
    return config && config->SaveUserProgress();
}
void LogPageEvent(AnalyticsEvent e) {
    if (auto* analytics = AppManager::AnalyticsLog()) analytics->LogCurrentPageEvent(e);
}
}  // namespace

void DadereROVIDUror::Awake() {
    UICMSPage::Awake();
    if (_playButton) _playConnection = _playButton->onButtonPressed.Subscribe([this] { OnPlayButtonClicked(); }, *this);
}

void DadereROVIDUror::Show(const Tenvar::CMSPage* content, IListController* owner, Action completeCallback,
                           bool skipAnimation) {
    // These refs may still point at fragments of the page shown before, so they are cleared ahead
    // of the base Show. The play button starts hidden too; the build methods show it again where a
    // page needs it.
    _lockedInfo.Reset();
    _lockedSpace.Reset();
    _endSpace.Reset();
    if (_playButton) _playButton->Hide(nullptr, true);
    UICMSPage::Show(content, owner, std::move(completeCallback), skipAnimation);
    const auto* save = AppManager::Save();
    // With progress saving off the page starts locked here, whatever a save holds; the flag then
    // changes only through OnEnable.
    _contentUnlocked = _contentItem && SaveProgress() && save && save->IsVideoUnlocked(_contentItem->id);
    if (_titleText && _contentItem) {
        const auto* loc = AppManager::Localization();
        // Without localization the page's own name serves as the title.
        _titleText->SetText("<style=\"H1\">" + Rv::Unicode::ToUpper(loc ? loc->GetPageName(_contentItem->id) : _contentItem->name) +
                            "</style>");
    }
    UpdatePaddingAndMinSize();
    // The scroll area can be null, as it is for CMSView. Such a page gets no scroll subscription
    // and so never logs the scroll-down event.
    Rv::ScrollRect* scroll = Owner() ? Owner()->ScrollArea() : nullptr;
    for (HeightByScrollRectPosition* h : GetGameObject().GetComponentsInChildren<HeightByScrollRectPosition>(true))
        h->Initialize(scroll);
    LogPageEvent(AnalyticsEvent::timeline_event_opened);
    if (scroll) _scrollConnection = scroll->onValueChanged.Subscribe([this](glm::vec2 p) { OnOwnerScroll(p); }, *this);
}

void DadereROVIDUror::UpdatePaddingAndMinSize() {
    if (_layoutElement) {
        _layoutElement->minHeight = UIMasterController::ScaledScreenHeight();
        _layoutElement->minWidth = UIMasterController::ScaledScreenWidth();
    }
    const int w = Rv::Screen::Width();
    // Height over width: 1.78 is a 16:9 portrait screen and 1.33 a 4:3 one. A width of zero would
    // divide by zero, so it is treated as 16:9.
    const float ratio = w > 0 ? static_cast<float>(Rv::Screen::Height()) / static_cast<float>(w) : 1.7777778f;
    // t runs from 0 at 16:9 to 1 at 4:3, so squarer screens get more top padding. A ratio of
    // 1.5556 lies halfway and gives t = 0.5, which adds 185 of the 370 units.
    const float t = Rv::InverseLerp(1.7777778f, 1.3333334f, ratio);
    // Half the scaled height with the fraction dropped: 1921 gives 960.
    const float p = static_cast<float>(static_cast<int>(UIMasterController::ScaledScreenHeight() * 0.5f));
    if (_layoutGroup) {
        _layoutGroup->padding.top = Rv::Lerp(p, p + 370.0f, t);
        // The sheet's top edge sits 60 units above the first content. With p = 960 on a 16:9
        // screen the padding is 960 and the offset -900; on 4:3 they are 1330 and -1270.
        if (_sheet) _sheet->SetOffsetMax({0.0f, -(_layoutGroup->padding.top - 60.0f)});
        Rv::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
    }
}

void DadereROVIDUror::BuildFragments() {
    if (!_contentItem) return;
    const Tenvar::CMSPage& page = *_contentItem;
    const auto* loc = AppManager::Localization();
    const auto* content = AppManager::Content();
    if (_descriptionText) {
        if (page.description.empty() && page.experienceDescription.empty()) {
            _descriptionText->Hide(nullptr, true);
        } else {
            // The experience text wins when a page has both descriptions, and the plain one is
            // then not shown.
            const bool experience = !page.experienceDescription.empty();
            const std::string label = Tenvar::Localized(experience ? LocalizationLabelType::EXPERIENCE : LocalizationLabelType::ABOUT);
            const std::string text = loc ? (experience ? loc->GetPageExpeDescription(page.id) : loc->GetPageDescription(page.id))
                                         : (experience ? page.experienceDescription : page.description);
            _descriptionText->Show(this, "<style=\"H4\">" + label + "</style>\n\n<style=\"Body\">" + text + "</style>");
            if (experience && _playButton) {
                // Puts the button directly below the description, since it starts the experience
                // described there.
                _playButton->GetTransform().SetSiblingIndex(_descriptionText->GetTransform().GetSiblingIndex() + 1);
                _playButton->Show(nullptr, true);
            }
        }
    }
    if (_tagsList) _tagsList->Show(page, nullptr, true);

    // The gallery callback runs on a later click, when this page may be gone, so it holds a Ref
    // and tests it.
    const Rv::Ref<DadereROVIDUror> self(this);
    auto galleryText = [&](const Tenvar::CMSGallery& gallery, size_t overrideIndex, const char* name) {
        std::string title = Tenvar::Localized(LocalizationLabelType::GALLERY);
        // Index 0 names the first gallery and index 1 the second. A page with a single override
        // renames the first and leaves the second with the general gallery label.
        if (page.galleryNameOverrides && page.galleryNameOverrides->size() > overrideIndex)
            title = Tenvar::Localized((*page.galleryNameOverrides)[overrideIndex], true);
        if (auto* text = AddContent<TextUIContentElementFragment>()) {
            text->GetGameObject().SetName(name);
            text->Show(this, Rv::Str("<style=\"H4\">", title, "</style>\n<style=\"CAPTION\">", gallery.images.size(), " ",
                                     Tenvar::Localized(LocalizationLabelType::PHOTOS), "</style>"));
        }
        if (auto* row = AddContent<GalleryUIContentElementFragment>())
            row->Show(this, &gallery, [self](const SlideshowParams& p) {
                if (self) self->ImageButtonClick(p);
            });
    };
    // A negative id means no gallery. The second gallery is considered only when the page has a
    // first id, even if that first one could not be found.
    if (page.galleryID >= 0) {
        if (auto* space = AddContent<SpaceUIContentElementFragment>()) space->Show(this, 35.0f);
        if (const auto* gallery = content ? content->GetContentGallery(page.galleryID) : nullptr)
            galleryText(*gallery, 0, "Gallery text");
        else
            Rv::Debug::LogError(Rv::Str("Gallery data not found ", page.galleryID));
        if (page.secondGalleryID >= 0) {
            if (const auto* second = content ? content->GetContentGallery(page.secondGalleryID) : nullptr) {
                if (auto* space = AddContent<SpaceUIContentElementFragment>()) space->Show(this, 35.0f);
                galleryText(*second, 1, "Gallery text 2");
            } else {
                Rv::Debug::LogError(Rv::Str("Gallery data not found ", page.secondGalleryID));
            }
        }
    }
    BuildLockedFragments();
    // Added after the locked or video part so that it closes the page; the ref is kept because a
    // later rebuild has to move it down again.
    _endSpace = Rv::Ref<SpaceUIContentElementFragment>(AddContent<SpaceUIContentElementFragment>());
    if (_endSpace) _endSpace->Show(this, 200.0f);
}

bool DadereROVIDUror::IsUnlocked() const {
    // With saving off, the flag in memory is the only record of an unlock. With saving on, the
    // save decides and the flag is not consulted.
    if (!SaveProgress()) return _contentUnlocked;
    const auto* save = AppManager::Save();
    return save && _contentItem && save->IsVideoUnlocked(_contentItem->id);
}

void DadereROVIDUror::BuildLockedFragments() {
    if (!_contentItem) return;
    const Tenvar::CMSPage& page = *_contentItem;
    const auto* loc = AppManager::Localization();
    // A quizID of -1 means the page has no quiz, so it goes straight to the video section even
    // when nothing has unlocked it.
    if (!IsUnlocked() && page.quizID != -1) {
        _lockedSpace = Rv::Ref<SpaceUIContentElementFragment>(AddContent<SpaceUIContentElementFragment>());
        if (_lockedSpace) _lockedSpace->Show(this, 35.0f);
        if (auto* text = AddContent<TextUIContentElementFragment>()) {
            text->GetGameObject().SetName("locked info text");
            // The quiz text is looked up by a key built from the id: quiz 4 uses QUIZ_DESC_4.
            const std::string key = Rv::Str("QUIZ_DESC_", page.quizID);
            text->Show(this, "<style=\"H4\">" + Tenvar::Localized(LocalizationLabelType::QUIZ) + "</style>\n\n<style=\"Body\">" +
                                 Tenvar::Localized(key, false) + "</style>");
            _lockedInfo = Rv::Ref<TextUIContentElementFragment>(text);
        }
        if (_playButton) {
            _playButton->GetTransform().SetAsLastSibling();
            _playButton->Show(nullptr, true);
        }
        // A locked page ends here, so neither the video text nor the still is added while the quiz
        // is open.
        return;
    }
    const std::string videoHeader = "<style=\"H4\">" + Tenvar::Localized(LocalizationLabelType::VIDEO) + "</style>\n\n";
    if (!page.videoDescription.empty()) {
        if (auto* space = AddContent<SpaceUIContentElementFragment>()) space->Show(this, 35.0f);
        if (auto* text = AddContent<TextUIContentElementFragment>()) {
            text->GetGameObject().SetName("video desc text");
            text->Show(this, videoHeader + "<style=\"Body\">" +
                                 (loc ? loc->GetPageVideoDescription(page.id) : page.videoDescription) + "</style>");
        }
    } else if (!page.video.empty()) {
        // A video without a description still gets its heading, so the still below does not stand
        // unlabelled.
        if (auto* space = AddContent<SpaceUIContentElementFragment>()) space->Show(this, 35.0f);
        if (auto* text = AddContent<TextUIContentElementFragment>()) {
            text->GetGameObject().SetName("video text");
            text->Show(this, videoHeader);
        }
    }
    if (!page.video.empty()) {
        const auto sprite = Timeline::CatalogueSpriteOrPageSprite(page.video);
        // A missing picture is only logged; the still is added without a sprite and its click
        // still opens the video.
        if (!sprite) Rv::Debug::LogError("Gallery image not found " + page.video);
        if (auto* still = AddContent<VideoImageUIContentElementFragment>()) {
            const Rv::Ref<DadereROVIDUror> self(this);
            const Rv::Ref<VideoImageUIContentElementFragment> stillRef(still);
            // The click may come long after this call, so the callback owns a copy of the video
            // name instead of referring to the page data, and tests both refs before using them.
            const std::string video = page.video;
            still->Show(
                this,
                [self, stillRef, video] {
                    if (self && stillRef) self->VideoButtonClick(SlideshowParams("", std::nullopt, &stillRef->rectTransform(), video));
                },
                sprite, glm::vec2(UIMasterController::ScaledScreenWidth(), 0.0f), false);
        }
    }
    // On the first build the closing space does not exist yet and this does nothing. On the
    // rebuild from OnEnable it puts the space back below the newly added video fragments.
    if (_endSpace) _endSpace->GetTransform().SetAsLastSibling();
}

void DadereROVIDUror::OnPlayButtonClicked() {
    if (!_contentItem) return;
    // The scene opens when there is one and no quiz stands in the way. A page with a scene and
    // quiz 4 therefore leads to the quiz while locked and to the scene once unlocked. A page with
    // a quiz but no scene leads to the quiz in either state. The flag is tested beside IsUnlocked
    // because that method ignores it while saving is on.
    if (_contentItem->sceneID != Tenvar::SceneID::None && (_contentItem->quizID == -1 || IsUnlocked() || _contentUnlocked)) {
        PlayButtonClick();
    } else if (_contentItem->quizID != -1) {
        QuizButtonClick(_playButton ? &_playButton->rectTransform() : nullptr);
    } else {
        PlayButtonClick();
    }
    LogPageEvent(AnalyticsEvent::timeline_event_play_click);
}

void DadereROVIDUror::OnEnable() {
    UICMSPage::OnEnable();
    auto* content = AppManager::Content();
    if (!IsVisible() || _contentUnlocked || !_contentItem || !content) return;
    // The page unlocks only if its own quiz id equals the one the content reports as completed; a
    // result for another quiz is left in place for the page it belongs to.
    if (content->CurrentQuizCompleted() != _contentItem->quizID) return;
    // Uses up the result, so that another page with the same quiz does not react to it later.
    content->SetCurrentQuizCompleted(-1);
    // Both records must be written before BuildLockedFragments runs below, because IsUnlocked
    // reads the flag when saving is off and the save when it is on. Otherwise the quiz prompt
    // would be built again.
    _contentUnlocked = true;
    if (SaveProgress())
        if (auto* save = AppManager::Save()) save->SaveUnlockedVideo(_contentItem->id);
    for (Rv::Ref<TextUIContentElementFragment>* r : {&_lockedInfo}) {
        if (auto* f = r->Get()) {
            // The fragment leaves this page's list before it is hidden and cached, so the page no
            // longer counts it among its content.
            RemoveFragment(*f);
            f->HideAndCache();
        }
        r->Reset();
    }
    if (auto* f = _lockedSpace.Get()) {
        RemoveFragment(*f);
        f->HideAndCache();
    }
    _lockedSpace.Reset();
    // The button stays when there is an experience description, because it belongs to that text as
    // well as to the quiz.
    if (_playButton && _contentItem->experienceDescription.empty()) _playButton->Hide(nullptr, true);
    BuildLockedFragments();
    const Rv::Ref<DadereROVIDUror> self(this);
    // Stops a scroll still pending from an earlier unlock, so that two routines don't move the
    // list at once.
    BehaviourExtensions::KillRoutine(*this, _unlockRoutine);
    _unlockRoutine = BehaviourExtensions::Delay(*this, 0.1f, [self] {
        if (!self) return;
        Rv::ScrollRect* scroll = self->Owner() ? self->Owner()->ScrollArea() : nullptr;
        if (!scroll) return;
        const glm::vec2 from = scroll->NormalizedPosition();
        const Rv::Ref<Rv::ScrollRect> scrollRef(scroll);
        // Storing the second routine in the same field lets Cache stop the scroll whether it is
        // still waiting or already moving.
        self->_unlockRoutine = BehaviourExtensions::TickFor(*self, 1.0f, [scrollRef, from](float t) {
            // Moves in a straight line from the starting position to (0, 0), the bottom of the
            // list: from y = 0.8, a t of 0.25 gives 0.6. The clamp stops it from overshooting.
            if (scrollRef) scrollRef->SetNormalizedPosition(from + (glm::vec2(0.0f) - from) * Rv::Clamp01(t));
        });
    });
}

void DadereROVIDUror::OnOwnerScroll(glm::vec2 pos) {
    // The normalized y falls towards 0 at the bottom, so 0.05 counts as reached and 0.06 does not.
    // The flag limits the event to once until Cache resets it.
    if (_scrollDownEventSent || pos.y > 0.05f) return;
    _scrollDownEventSent = true;
    LogPageEvent(AnalyticsEvent::timeline_event_scroll_down);
}

void DadereROVIDUror::Cache() {
    // The subscription and the routine go first, so that neither the owner's scrolling nor a
    // pending unlock scroll acts on a page that is being put away.
    _scrollConnection.Disconnect();
    BehaviourExtensions::KillRoutine(*this, _unlockRoutine);
    _lockedInfo.Reset();
    _lockedSpace.Reset();
    _endSpace.Reset();
    // With saving off this forgets the unlock, so the page is locked again when it is next shown.
    _contentUnlocked = false;
    _scrollDownEventSent = false;
    if (_playButton) _playButton->Hide(nullptr, true);
    if (_descriptionText) _descriptionText->Hide(nullptr, true);
    if (_tagsList) _tagsList->Hide(nullptr, true);
    UICMSPage::Cache();
}
