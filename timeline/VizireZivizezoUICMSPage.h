#pragma once
// The main menu's timeline column: one row per shown page of a category, with thumbnail views
// only for the rows near the visible area, the slides in and out, and filtering.
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/FloatGameEvent.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "timeline/TimelineUICMSPage.h"

namespace Rv {
class ScrollRect;
}
class VizireZivizezoThumbnailUICMSFragment;

struct ThumbData {
    const Tenvar::CMSPage* page = nullptr;
    float posY = 0.0f;
    Rv::Ref<VizireZivizezoThumbnailUICMSFragment> view;
    int index = 0;
};

class VizireZivizezoUICMSPage : public TimelineUICMSPage {
public:
    using TimelineUICMSPage::Hide;
    using TimelineUICMSPage::Show;

    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kNearMargin = 400.0f;

    // Scene data.
    Rv::AnimationCurve _scrollFadeIn = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Rv::AnimationCurve _scrollFadeOut = Rv::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::shared_ptr<Tenvar::GameEventsSystem::FloatGameEvent> _onScrollValueChangeGameEvent;
    int _defaultSelectedItemID = 204;
    float _thumbsOffsetY = -450.0f;

    void BuildFragments() override;
    void ApplyFilter(int mask) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void OnScrollRectValueChange(glm::vec2 scrollPos);

    // Read-outs for the runner and tests.
    [[nodiscard]] const std::vector<ThumbData>& Rows() const noexcept { return _rows; }
    [[nodiscard]] const ThumbData* Row(int pageID) const;
    /// The live thumbnail views, top to bottom.
    [[nodiscard]] std::vector<VizireZivizezoThumbnailUICMSFragment*> LiveThumbnails() const;
    [[nodiscard]] float CurrentContentHeight() const noexcept { return _currentContentHeight; }
    [[nodiscard]] bool IsSlidingOut() const noexcept { return _scrollFadeOutAnimInProgress; }
    [[nodiscard]] Rv::ScrollRect* ScrollView() const noexcept { return _scrollArea.Get(); }

protected:
    void OnEnable() override;

private:
    void BuildThumbsCollection(int mask);
    void ScrollFadeIn();
    void SlideInTo(const ThumbData& row);
    void PlainSlideIn();
    void SlideOut(Action onComplete);
    void Slide(glm::vec2 from, glm::vec2 to, const Rv::AnimationCurve* curve, Action onComplete);
    void SpawnRow(ThumbData& row);
    void CacheRow(ThumbData& row);
    void ClearRows();
    void SetContentPosition(glm::vec2 p);
    [[nodiscard]] glm::vec2 ContentPosition() const;

    Rv::Ref<Rv::ScrollRect> _scrollArea;
    const Tenvar::CMSCategory* _category = nullptr;
    float _currentContentHeight = -400.0f;
    bool _scrollFadeOutAnimInProgress = false;
    std::vector<ThumbData> _rows;               // in index order
    std::vector<std::pair<int, size_t>> _rowByID;  // (page id, index in _rows), by id
    std::vector<std::pair<int, size_t>> _candidates;  // (page id, place in the category) while building
    std::vector<char> _keep;                          // per place in the category, while building
    std::vector<int> _liveRows;                 // indices of rows that have a view
    int _minFadeInSpawnIndex = -1;
    bool _scrollUsedEventSent = false;
    bool _scrollDownEventSent = false;
    bool _listening = false;
    Rv::ScopedConnection _scrollConnection;
    Rv::RoutineHandle _slideRoutine;
    Rv::RoutineHandle _fadeInDelay;
};
