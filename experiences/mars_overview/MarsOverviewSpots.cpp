/*
 * Steps through the hotspots and times what each one shows. ShowSpot is the one way to change
 * spots: it hides the current spot, records the new one, shows it and then raises onSpotChange,
 * and the next and previous steps and the delayed first spot all go through it. A spot in turn
 * starts its animator's fade and opens its tooltips from a delayed routine, whose handle it keeps
 * so that hiding or showing again can cancel it.
 */
#include "experiences/mars_overview/MarsOverviewSpots.h"

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/mars_overview/MarsOverviewSpotAnimator.h"
#include "experiences/mars_overview/MarsOverviewTooltip.h"
#include "experiences/mars_overview/MarsOverviewTypes.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

constexpr float kTooltipsDelay = 1.0f;
constexpr float kFirstSpotDelay = 1.0f;

}  // namespace

// Spot

void MarsOverviewSpot::Show() {
    GetGameObject().SetActive(true);
    if (MarsOverviewSpotAnimator* a = _animator.Get()) a->FadeIn();
    // Tooltips left open from an earlier visit go at once, without animation, so they are not seen
    // during the glide.
    for (const Rv::Ref<MarsOverviewTooltip>& t : _tooltips)
        if (MarsOverviewTooltip* x = t.Get()) x->Hide(nullptr, true);
    _isVisible = true;
    // Showing again within the delay restarts the wait instead of leaving two routines to open the
    // tooltips.
    BehaviourExtensions::KillRoutine(*this, _tooltipsRoutine);
    _tooltipsRoutine = BehaviourExtensions::Delay(*this, kTooltipsDelay, [this] {
        _tooltipsRoutine = {};
        if (!_isVisible) return;
        SetTooltipDescriptions();
        ShowTooltips();
    });
}

void MarsOverviewSpot::Hide() {
    // A spot that is not visible has no fade to play, so its object is switched off directly; this
    // is the path HideAll takes at start.
    if (!_isVisible) {
        GetGameObject().SetActive(false);
        return;
    }
    // The object stays active, so the fade-out effects can run; a pending tooltip step is dropped.
    BehaviourExtensions::KillRoutine(*this, _tooltipsRoutine);
    if (MarsOverviewSpotAnimator* a = _animator.Get()) a->FadeOut();
    for (const Rv::Ref<MarsOverviewTooltip>& t : _tooltips)
        if (MarsOverviewTooltip* x = t.Get()) x->Hide(nullptr, false);
    _isVisible = false;
}

void MarsOverviewSpot::ShowTooltips() {
    for (const Rv::Ref<MarsOverviewTooltip>& t : _tooltips)
        if (MarsOverviewTooltip* x = t.Get()) x->Show();
}

void MarsOverviewSpot::SetTooltipDescriptions() {
    for (const Rv::Ref<MarsOverviewTooltip>& t : _tooltips)
        if (MarsOverviewTooltip* x = t.Get()) x->SetDescriptions();
}

// Spots

void MarsOverviewSpots::Start() {
    HideAll();
    _firstSpotRoutine = BehaviourExtensions::Delay(*this, kFirstSpotDelay, [this] {
        _firstSpotRoutine = {};
        ShowSpot(0);
    });
}

void MarsOverviewSpots::HideAll() {
    for (const Rv::Ref<MarsOverviewSpot>& s : _spots)
        if (MarsOverviewSpot* x = s.Get()) x->Hide();
}

void MarsOverviewSpots::ShowSpot(int spotID) {
    if (spotID < 0 || spotID >= GetSpotsLength()) {
        Rv::Debug::LogWarning(Rv::Str("[MarsOverviewSpots] no spot ", spotID));
        return;
    }
    MarsOverviewSpot* next = _spots[static_cast<size_t>(spotID)].Get();
    // An empty entry returns before the current spot is hidden, so that spot stays on screen.
    if (!next) return;
    MarsOverviewSpot* current = _currentSpot.Get();
    if (current && current == next) return;
    if (current) current->Hide();
    // The new spot is recorded before Show and the event, so a handler that asks for the current
    // spot gets the new one.
    _currentSpot = next;
    _currentSpotID = spotID;
    Rv::Debug::Log(Rv::Str("[MarsOverviewSpots] Spot ", spotID, " ", EnumName(MarsOverviewSpotTypeAt(spotID))));
    next->Show();
    onSpotChange.Raise(spotID);
}

bool MarsOverviewSpots::NextSpotExist() const noexcept { return _currentSpotID < GetSpotsLength() - 1; }

bool MarsOverviewSpots::PrevSpotExist() const noexcept { return _currentSpotID > 0; }

void MarsOverviewSpots::FocusOnNextSpot() {
    if (_currentSpotID + 1 <= GetSpotsLength() - 1) ShowSpot(_currentSpotID + 1);
}

void MarsOverviewSpots::FocusOnPrevSpot() {
    if (_currentSpotID - 1 >= 0) ShowSpot(_currentSpotID - 1);
}

}  // namespace Tenvar
