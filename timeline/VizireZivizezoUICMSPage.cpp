/*
 * Shows a category as a tall scrolling column in which only rows near the visible area own a
 * thumbnail view. BuildFragments computes the row layout, and after a short delay ScrollFadeIn
 * slides the column in and subscribes to scrolling. From then on each scroll change caches far
 * rows and spawns near ones. A filter change slides the column out, replaces the rows and slides
 * it in again. The row list, the id lookup and the list of live rows refer to each other by index,
 * so they are rebuilt or cleared together.
 */
#include "timeline/VizireZivizezoUICMSPage.h"

#include <algorithm>
#include <cmath>

#include "core/app/AppConfig.h"
#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/analytics/AnalyticsController.h"
#include "services/content/ContentManager.h"
#include "timeline/fragments/VizireZivizezoThumbnailUICMSFragment.h"
#include "ui/controllers/UIMasterController.h"
#include "ui/widgets/UIButton.h"

using Rv::ScrollRect;
using Tenvar::AnalyticsEvent;
using Tenvar::Engine::AppManager;
using Tenvar::Extensions::BehaviourExtensions;

namespace {
void LogAnalytics(AnalyticsEvent e) {
    if (auto* analytics = AppManager::AnalyticsLog()) analytics->LogEvent(e);
}
}  // namespace

void VizireZivizezoUICMSPage::BuildFragments() {
    IListController* owner = Owner();
    _scrollArea = Rv::Ref<ScrollRect>(owner ? owner->ScrollArea() : nullptr);
    _scrollFadeOutAnimInProgress = false;
    if (_scrollArea)
        _scrollArea->movementType = ScrollRect::MovementType::Elastic;
    else
        Rv::Debug::LogError("ScrollRect not found");
    const auto* content = AppManager::Content();
    if (_contentItem && content && _contentItem->categoryID >= 0) {
        _category = content->GetCategory(_contentItem->categoryID);
        BuildThumbsCollection(content->TimelineFilterMask());
    }
    // A rebuild within the half second would otherwise leave two pending fade-ins.
    BehaviourExtensions::KillRoutine(*this, _fadeInDelay);
    const Rv::Ref<VizireZivizezoUICMSPage> self(this);
    _fadeInDelay = BehaviourExtensions::Delay(*this, 0.5f, [self] {
        if (self) self->ScrollFadeIn();
    });
    LogAnalytics(AnalyticsEvent::timeline_opened);
}

void VizireZivizezoUICMSPage::BuildThumbsCollection(int mask) {
    const float h = UIMasterController::ScaledScreenHeight();
    // Row positions are negative going down, starting half a screen below the top. With a screen
    // height of 1000 and the default offset of -450, three rows sit at -500, -950 and -1400.
    _currentContentHeight = -0.5f * h;
    _rows.clear();
    _rowByID.clear();
    _liveRows.clear();
    const auto* content = AppManager::Content();
    const auto* config = AppManager::Config();
    const bool recModeEvents = config && config->EnableRecModeEvents();
    if (_category && content) {
        // The pages that pass, in the category's order; a repeated id keeps its first place. The
        // buffers are kept, so a filter change allocates nothing however many pages there are.
        const auto& ids = _category->pagesIDs;
        _candidates.clear();
        for (size_t order = 0; order < ids.size(); ++order) {
            const Tenvar::CMSPage* page = content->GetPage(ids[order]);
            // A page passes when it shares at least one tag bit with the mask: mask 6 accepts tags
            // 4 and rejects tags 1. A page without tags never passes.
            if (!page || (mask & page->TagsMask()) <= 0 || (!recModeEvents && page->recModeNoUI)) continue;
            _candidates.push_back({ids[order], order});
        }
        // Sorting by id and then place puts the earliest place first in each run of equal ids. For
        // ids 7, 3, 7 the order is (3,1), (7,0), (7,2), so places 0 and 1 are kept and place 2 is
        // dropped.
        std::sort(_candidates.begin(), _candidates.end());
        _keep.assign(ids.size(), 0);
        for (size_t i = 0; i < _candidates.size(); ++i)
            if (i == 0 || _candidates[i].first != _candidates[i - 1].first) _keep[_candidates[i].second] = 1;
        _rows.reserve(_candidates.size());
        // The second pass goes by place, because the sort above lost the category's order.
        for (size_t order = 0; order < ids.size(); ++order) {
            if (!_keep[order]) continue;
            // Stored before the row is pushed, so the current size is the index that row is about
            // to get.
            _rowByID.push_back({ids[order], _rows.size()});
            _rows.push_back(ThumbData{content->GetPage(ids[order]), _currentContentHeight, {}, static_cast<int>(_rows.size())});
            _currentContentHeight += _thumbsOffsetY;
        }
        std::sort(_rowByID.begin(), _rowByID.end());
    }
    // Takes back the step added after the last row and leaves half a screen below it. In the
    // three-row example the running value is -1850, which becomes -1400 and then -1900, giving a
    // height of 1900.
    _currentContentHeight = _currentContentHeight - _thumbsOffsetY - 0.5f * h;
    const float height = -_currentContentHeight;
    rectTransform().SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
    if (_scrollArea && _scrollArea->content)
        _scrollArea->content->SetSizeWithCurrentAnchors(Rv::RectTransform::Axis::Vertical, height);
    _minFadeInSpawnIndex = -1;
}

const ThumbData* VizireZivizezoUICMSPage::Row(int pageID) const {
    // No index is below 0, so this key sorts at or before the entry for the id and the search
    // lands on it if it exists.
    const auto it = std::lower_bound(_rowByID.begin(), _rowByID.end(), std::pair<int, size_t>{pageID, 0});
    return it == _rowByID.end() || it->first != pageID ? nullptr : &_rows[it->second];
}

std::vector<VizireZivizezoThumbnailUICMSFragment*> VizireZivizezoUICMSPage::LiveThumbnails() const {
    // Live rows are listed in the order they were spawned, which after scrolling up is not top to
    // bottom; sorting a copy of the indices restores that order.
    std::vector<int> live = _liveRows;
    std::sort(live.begin(), live.end());
    std::vector<VizireZivizezoThumbnailUICMSFragment*> out;
    for (const int i : live)
        if (auto* v = _rows[static_cast<size_t>(i)].view.Get()) out.push_back(v);
    return out;
}

glm::vec2 VizireZivizezoUICMSPage::ContentPosition() const {
    return _scrollArea && _scrollArea->content ? _scrollArea->content->AnchoredPosition() : glm::vec2(0.0f);
}

void VizireZivizezoUICMSPage::SetContentPosition(glm::vec2 p) {
    if (_scrollArea && _scrollArea->content) _scrollArea->content->SetAnchoredPosition(p);
}

void VizireZivizezoUICMSPage::ScrollFadeIn() {
    const auto* content = AppManager::Content();
    const int last = content ? content->LastSelectedTimelineElementID() : -1;
    // The remembered page may be filtered out or belong to another category. Row then returns null
    // and the column makes the plain slide to the top.
    const ThumbData* target = Row(last == -1 ? _defaultSelectedItemID : last);
    if (target)
        SlideInTo(*target);
    else
        PlainSlideIn();
    // The flag keeps repeated fade-ins from subscribing again; Hide resets it.
    if (_scrollArea && !_listening) {
        _listening = true;
        _scrollConnection = _scrollArea->onValueChanged.Subscribe([this](glm::vec2 p) { OnScrollRectValueChange(p); }, *this);
    }
}

void VizireZivizezoUICMSPage::Slide(glm::vec2 from, glm::vec2 to, const Rv::AnimationCurve* curve, Action onComplete) {
    if (!_scrollArea) return;
    // Elastic movement would pull the content back while the slide places it outside its normal
    // range. The scroll handler also uses this mode to tell slides from ordinary scrolling.
    _scrollArea->movementType = ScrollRect::MovementType::Unrestricted;
    _scrollArea->StopMovement();
    SetContentPosition(from);
    BehaviourExtensions::KillRoutine(*this, _slideRoutine);
    const Rv::Ref<VizireZivizezoUICMSPage> self(this);
    _slideRoutine = BehaviourExtensions::TickFor(
        *this, kSlideSeconds,
        [self, from, to, curve](float progress) {
            // The curve is a member of this page, so it may be read only after the reference
            // check.
            if (self) self->SetContentPosition(from + (to - from) * Rv::Clamp01(curve->Evaluate(progress)));
        },
        [self, cb = std::move(onComplete)] {
            if (!self) return;
            // Restored before the callback, because the callback may start another slide that
            // needs the unrestricted mode to stay on.
            if (self->_scrollArea) self->_scrollArea->movementType = ScrollRect::MovementType::Elastic;
            if (cb) cb();
        });
}

void VizireZivizezoUICMSPage::SlideInTo(const ThumbData& row) {
    const float h = UIMasterController::ScaledScreenHeight();
    // Centres the row. With height 1000 and a row at -1400 the target is 900, and the slide starts
    // one screen lower, at -100.
    const glm::vec2 target{ContentPosition().x, -0.5f * h - row.posY};
    // Set before the slide moves the content, so rows the column merely passes on its way are not
    // given views.
    _minFadeInSpawnIndex = row.index;
    const Rv::Ref<VizireZivizezoUICMSPage> self(this);
    Slide(target - glm::vec2(0.0f, h), target, &_scrollFadeIn, [self] {
        if (self) self->_minFadeInSpawnIndex = -1;
    });
}

void VizireZivizezoUICMSPage::PlainSlideIn() {
    const float h = UIMasterController::ScaledScreenHeight();
    Slide({0.0f, -0.5f * h}, {0.0f, 0.0f}, &_scrollFadeIn, nullptr);
}

void VizireZivizezoUICMSPage::SlideOut(Action onComplete) {
    const float h = UIMasterController::ScaledScreenHeight();
    const glm::vec2 start = ContentPosition();
    // While this is set the scroll handler goes on caching rows that move away but spawns no new
    // ones.
    _scrollFadeOutAnimInProgress = true;
    const Rv::Ref<VizireZivizezoUICMSPage> self(this);
    Slide(start, start - glm::vec2(0.0f, 1.5f * h), &_scrollFadeOut, [self, cb = std::move(onComplete)] {
        if (!self) return;
        self->_scrollFadeOutAnimInProgress = false;
        if (cb) cb();
    });
}

void VizireZivizezoUICMSPage::OnScrollRectValueChange(glm::vec2 scrollPos) {
    if (!_scrollArea) return;
    const float h = UIMasterController::ScaledScreenHeight();
    // With height 1000, first row at -500, step 450 and y = 1800, the bounds are 900 / 450 = 2 and
    // 2700 / 450 = 6, so rows 2 to 6 are near.
    const float y = ContentPosition().y;
    // Near: -400 - H <= y + posY <= 400 with posY = first - index * step; only that index window is visited.
    const float step = -_thumbsOffsetY;
    int lo = 0;
    // The initial range is empty, so a column without rows skips the spawn loop.
    int hi = -1;
    if (!_rows.empty() && step > 0.0f) {
        const float first = _rows.front().posY;
        const float loF = std::ceil((y + first - kNearMargin) / step);
        const float hiF = std::floor((y + first + kNearMargin + h) / step);
        const float last = static_cast<float>(_rows.size() - 1);
        // Clamped while still a float, since converting an out-of-range float to int is undefined.
        // The limits reach one past each end, so a view wholly above or below the rows gives lo >
        // hi and spawns nothing.
        lo = static_cast<int>(std::clamp(loF, 0.0f, last + 1.0f));
        hi = static_cast<int>(std::clamp(hiF, -1.0f, last));
    }
    // Far rows first, so their views are free for the near ones. A card the finger dragged from
    // stays until the drag ends: the drag goes through it, so caching it would stop the scroll.
    for (size_t k = 0; k < _liveRows.size();) {
        const int i = _liveRows[k];
        const ThumbData& row = _rows[static_cast<size_t>(i)];
        const bool held = row.view && row.view->_button && row.view->_button->IsDragged();
        if ((i < lo || i > hi) && !held) {
            // The erase shifts the next live row into place k, so k must not advance here.
            CacheRow(_rows[static_cast<size_t>(i)]);  // removes it from _liveRows
        } else {
            ++k;
        }
    }
    for (int i = lo; i <= hi; ++i) {
        ThumbData& row = _rows[static_cast<size_t>(i)];
        if (!row.view) {
            if (!_scrollFadeOutAnimInProgress) SpawnRow(row);
        } else {
            row.view->UpdatePosition(y);
        }
    }
    const float v = _scrollArea->VerticalNormalizedPosition();
    if (_onScrollValueChangeGameEvent) _onScrollValueChangeGameEvent->RaiseEvent(v);
    // Slides run in unrestricted mode, so their movement does not count as scrolling. Hide does
    // not reset the two flags, so each event is sent at most once in the life of this component.
    if (_scrollArea->movementType == ScrollRect::MovementType::Elastic) {
        if (!_scrollUsedEventSent) {
            _scrollUsedEventSent = true;
            LogAnalytics(AnalyticsEvent::timeline_scroll_used);
        }
        if (!_scrollDownEventSent && scrollPos.y <= 0.05f) {
            _scrollDownEventSent = true;
            LogAnalytics(AnalyticsEvent::timeline_scroll_down);
        }
    }
}

void VizireZivizezoUICMSPage::SpawnRow(ThumbData& row) {
    // During a slide to row 5, rows 0 to 3 are skipped and rows from 4 on may spawn. Skipped rows
    // can get their views on a later scroll change, once the limit is back at -1.
    if (_minFadeInSpawnIndex != -1 && row.index < _minFadeInSpawnIndex - 1) return;
    auto* view = Timeline::SpawnFragment<VizireZivizezoThumbnailUICMSFragment>(GetTransform());
    if (!view) return;
    view->rectTransform().SetAnchoredPosition({0.0f, row.posY});
    const Rv::Ref<VizireZivizezoThumbnailUICMSFragment> viewRef(view);
    // Small enough to live inside the callback (no allocation per row shown). A plain pointer is
    // safe: the view is this page's child, and every way it leaves the page (CacheRow, ClearRows,
    // the page's end) drops the callback with it.
    const int index = row.index;
    view->Show(
        this,
        [this, index] {
            // The row is looked up by index at click time, as the list may have been rebuilt or
            // emptied since the view was shown.
            if (index < 0 || static_cast<size_t>(index) >= _rows.size()) return;
            const ThumbData& shown = _rows[static_cast<size_t>(index)];
            ThumbnailClick(shown.page, shown.view ? &shown.view->rectTransform() : nullptr);
        },
        row.page->name, std::nullopt, *row.page);
    // A shown view is recorded in three places: the page's fragments, its row and the live list.
    // CacheRow removes it from all three.
    _fragments.emplace_back(view);
    row.view = viewRef;
    _liveRows.push_back(row.index);
    view->UpdatePosition(ContentPosition().y);
}

void VizireZivizezoUICMSPage::CacheRow(ThumbData& row) {
    std::erase(_liveRows, row.index);
    if (auto* view = row.view.Get()) {
        // Taken off the page's list before it goes to the pool, so the page's own Cache() does not
        // release it a second time.
        RemoveFragment(*view);
        view->HideAndCache();
    }
    row.view.Reset();
}

void VizireZivizezoUICMSPage::ClearRows() {
    // Iterates over a copy, because CacheRow erases from _liveRows.
    for (const int i : std::vector<int>(_liveRows)) CacheRow(_rows[static_cast<size_t>(i)]);
    _rows.clear();
    _rowByID.clear();
    _liveRows.clear();
}

void VizireZivizezoUICMSPage::ApplyFilter(int mask) {
    LogAnalytics(AnalyticsEvent::timeline_filter_used);
    const Rv::Ref<VizireZivizezoUICMSPage> self(this);
    SlideOut([self, mask] {
        if (!self) return;
        // The views must be cached first: BuildThumbsCollection empties the row lists without
        // releasing what they refer to. All of this waits for the slide out, so the swap happens
        // with the old rows moved away.
        self->ClearRows();
        self->BuildThumbsCollection(mask);
        self->PlainSlideIn();
    });
}

void VizireZivizezoUICMSPage::OnEnable() {
    TimelineUICMSPage::OnEnable();
    // Re-enabled while visible (a popup closed over it): lay out the rows at once, without analytics.
    if (IsVisible() && _scrollArea && _listening) {
        const bool used = _scrollUsedEventSent;
        const bool down = _scrollDownEventSent;
        // The zero position passed below would meet the scroll-down test, so both events are
        // marked as sent for this one call and their real state is put back afterwards.
        _scrollUsedEventSent = _scrollDownEventSent = true;
        OnScrollRectValueChange({0.0f, 0.0f});
        _scrollUsedEventSent = used;
        _scrollDownEventSent = down;
    }
}

void VizireZivizezoUICMSPage::Hide(Action completeCallback, bool skipAnimation) {
    Rv::Debug::Log("Hide apollo timeline");
    // Only this page's own listener: the scroll sound and the scrollbar keep theirs.
    _scrollConnection.Disconnect();
    _listening = false;
    BehaviourExtensions::KillRoutine(*this, _slideRoutine);
    // A fade-in still waiting would otherwise slide the column and subscribe again after the page
    // was hidden.
    BehaviourExtensions::KillRoutine(*this, _fadeInDelay);
    // Releases the row views before the base class hides the page, so none remains live or
    // clickable during its hide animation.
    ClearRows();
    _minFadeInSpawnIndex = -1;
    TimelineUICMSPage::Hide(std::move(completeCallback), skipAnimation);
}
