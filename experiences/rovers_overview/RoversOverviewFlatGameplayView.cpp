/*
 * Turns the flat level's rover and hotspot events into what the screen shows, and button clicks
 * into calls on that level. A rover change swaps the selection panel for the spot navigation or
 * back; a hotspot change fills the description panel and decides which arrows are offered. The
 * view stores no chosen rover or spot, so its handlers ask the level afresh. Initialize has to run
 * before Show, because it finds the level whose events are followed between Show and Hide.
 */
#include "experiences/rovers_overview/RoversOverviewFlatGameplayView.h"

#include "core/routines/BehaviourExtensions.h"
#include "core/scenes/SceneID.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "experiences/rovers_overview/ARMarsRoversOverviewFlatLevelController.h"
#include "experiences/rovers_overview/RoversOverviewTypes.h"
#include "ui/widgets/HelpHandUIElement.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UINavigationBar.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {

using Extensions::BehaviourExtensions;

namespace {

// The wait between setting a text and measuring it, so that the height read belongs to the new
// text.
constexpr float kResizeDelay = 0.01f;

}  // namespace

void RoversOverviewFlatGameplayView::Initialize() {
    GameplayView::Initialize();
    _levelController = ARMarsRoversOverviewFlatLevelController::Current();
    if (!_levelController) Rv::Debug::LogWarning("[RoversOverviewFlat] no flat rovers level");
    if (HelpHandUIElement* hand = _mainHelpHand.Get()) {
        hand->Show(nullptr, false);
        hand->SetTargetPositionOffset({0.0f, 0.0f});
    }
    // The button subscriptions are made once here and stay through Hide, unlike the level's, which
    // Show renews.
    if (UIButton* b = _closeButton.Get()) _closeConnection = b->onButtonPressed.Subscribe([this] { OnCloseButtonPressed(); }, *this);
    if (UIButton* b = _arButton.Get()) _arConnection = b->onButtonPressed.Subscribe([this] { OnARButtonPressed(); }, *this);
}

// Without a level the base view still appears, but nothing is subscribed or filled in.
void RoversOverviewFlatGameplayView::Show(Action completeCallback, bool skipAnimation) {
    GameplayView::Show(std::move(completeCallback), skipAnimation);
    ARMarsRoversOverviewFlatLevelController* level = _levelController.Get();
    if (!level) return;
    _roverConnection = level->OnActiveRoverChange.Subscribe([this](RoverType t) { OnActiveRoverChange(t); }, *this);
    for (const Rv::Ref<UINavigationBar>& bar : _roverHotspotBars)
        if (UINavigationBar* b = bar.Get()) b->Hide(nullptr, true);
    if (SpotsListPanel* list = _spotsListPanel.Get()) list->Hide(nullptr, true);
    // The event reports later changes, so the rover already chosen is applied by hand. This comes
    // before the hotspot step below, which sets the arrows on the navigation opened here.
    OnActiveRoverChange(level->CurrentRoverType());
    _hotspotConnection = level->OnActiveRoverHotspotChange.Subscribe([this](int id) { OnHotspotChange(id); }, *this);
    if (level->CurrentRoverType() != RoverType::NONE) OnHotspotChange(level->GetCurrentSpotID());
}

void RoversOverviewFlatGameplayView::Hide(Action completeCallback, bool skipAnimation) {
    // What Show subscribed goes with the view.
    _hotspotConnection.Disconnect();
    _roverConnection.Disconnect();
    GameplayView::Hide(std::move(completeCallback), skipAnimation);
}

// With a rover, the selection panel gives way to the navigation and the rover's text; with NONE,
// the description, navigation and list go and the selection returns.
void RoversOverviewFlatGameplayView::OnActiveRoverChange(RoverType type) {
    if (UINavigationBar* bar = _currentHotspots.Get()) bar->Hide(nullptr, false);
    _currentHotspots = nullptr;
    UISpotsNavigation* nav = _spotsNavigation.Get();
    if (type != RoverType::NONE) {
        if (HelpHandUIElement* hand = _mainHelpHand.Get(); hand && hand->IsVisible()) hand->Hide(nullptr, false);
        // Spot 0 supplies the text until a hotspot change names another spot.
        SetDescription(0);
        if (UIAnimatedElement* select = _roverSelectPanel.Get()) select->Hide(nullptr, false);
        if (nav)
            nav->Show([this] { OnNavigationListClick(); }, [this] { OnNavigationPrevClick(); },
                      [this] { OnNavigationNextClick(); }, nullptr, false);
    } else {
        if (UIAnimatedElement* anchor = _descriptionAnchor.Get()) anchor->Hide(nullptr, false);
        if (UIAnimatedElement* select = _roverSelectPanel.Get()) select->Show(nullptr, false);
        if (nav) nav->Hide(nullptr, false);
        if (SpotsListPanel* list = _spotsListPanel.Get(); list && list->IsVisible()) list->Hide(nullptr, false);
    }
}

void RoversOverviewFlatGameplayView::OnHotspotChange(int id) {
    const ARMarsRoversOverviewFlatLevelController* level = _levelController.Get();
    if (!level) return;
    // Spot 0 without a rover is no real choice, and going on would set arrows for a rover that
    // isn't there.
    if (id == 0 && level->CurrentRoverType() == RoverType::NONE) return;
    SetDescription(id);
    if (UISpotsNavigation* nav = _spotsNavigation.Get()) {
        nav->ShowNextButton(level->NextRoverSpotExist(id));
        nav->ShowPrevButton(level->PrevRoverSpotExist(id));
    }
}

// Looks the text up by the rover's name and the spot id, then fills the header and body. The panel
// is shown before it is filled, and its height follows later in a delayed step.
void RoversOverviewFlatGameplayView::SetDescription(int id) {
    const ARMarsRoversOverviewFlatLevelController* level = _levelController.Get();
    const RoverType type = level ? level->CurrentRoverType() : RoverType::NONE;
    const std::string text = GetHotspotDescription(EnumName(type), id);
    UIAnimatedElement* anchor = _descriptionAnchor.Get();
    // A missing text never shows its key.
    if (text.empty() || text.find("NONE") != std::string::npos) {
        if (anchor) anchor->Hide(nullptr, false);
        return;
    }
    if (anchor && !anchor->IsVisible()) anchor->Show(nullptr, false);
    if (UIText* header = _descriptionHeader.Get()) header->SetText(GetDescriptionHeader(type, id));
    if (UIText* description = _description.Get()) description->SetText(text);
    // Stepping quickly through spots would otherwise leave several resizes waiting; this way the
    // last text's resize is the one that runs.
    BehaviourExtensions::KillRoutine(*this, _resizeRoutine);
    _resizeRoutine = BehaviourExtensions::Delay(*this, kResizeDelay, [this] {
        _resizeRoutine = {};
        UIText* description = _description.Get();
        Rv::RectTransform* background = _descriptionBackground.Get();
        if (!description || !background) return;
        const glm::vec2 size = background->SizeDelta();
        // The width is kept and the height recomputed from the text: a text 240 high gives 240 +
        // 100 = 340.
        background->SetSizeDelta({size.x, description->GetTextSizeDelta().y + kDescriptionPadding});
    });
}

// Perseverance has its own name as header from spot 1 on; its spot 0 and the other rovers' spots
// use the group's name. So PERSEVERANCE with 0 gives the group and with 3 the rover.
std::string RoversOverviewFlatGameplayView::GetDescriptionHeader(RoverType type, int descID) {
    if (type == RoverType::PERSEVERANCE && descID > 0) return GetRoverName(EnumName(type));
    return GetRoverGroupName(type);
}

std::string RoversOverviewFlatGameplayView::GetRoverName(std::string_view roverType) { return RoversText(roverType); }

std::string RoversOverviewFlatGameplayView::GetRoverGroupName(RoverType type) { return RoversText(RoverGroupKey(type)); }

std::string RoversOverviewFlatGameplayView::GetHotspotTitle(std::string_view roverType, int spotID) {
    return RoverHotspotTitle(roverType, spotID);
}

std::string RoversOverviewFlatGameplayView::GetHotspotDescription(std::string_view roverType, int spotID) {
    return RoverHotspotDescription(roverType, spotID);
}

void RoversOverviewFlatGameplayView::OnNavigationNextClick() {
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->FocusOnNextSpot();
}

void RoversOverviewFlatGameplayView::OnNavigationPrevClick() {
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->FocusOnPrevSpot();
}

void RoversOverviewFlatGameplayView::OnNavigationListClick() {
    const ARMarsRoversOverviewFlatLevelController* level = _levelController.Get();
    SpotsListPanel* list = _spotsListPanel.Get();
    if (!level || !list) return;
    const std::string_view type = EnumName(level->CurrentRoverType());
    std::vector<std::string> titles;
    // Titles go in by spot id, so row 2 is spot 2 and the clicked row can go to the level
    // unchanged. A rover without spots gives an empty list.
    for (int i = 0; i < level->GetCurrentRoverSpotsLength(); ++i) titles.push_back(GetHotspotTitle(type, i));
    list->Show(titles, [this](int id) { OnSpotsListItemClick(id); }, level->GetCurrentSpotID(), nullptr, false);
}

void RoversOverviewFlatGameplayView::OnSpotsListItemClick(int id) {
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->FocusOnCurrentRoverSpot(id);
}

void RoversOverviewFlatGameplayView::OnCloseButtonPressed() {
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->CloseLevel(SceneID::None);
}

// Leaves the level as the close button does, but names Level6 as the next scene instead of None.
void RoversOverviewFlatGameplayView::OnARButtonPressed() {
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->CloseLevel(SceneID::Level6);
}

void RoversOverviewFlatGameplayView::Input_OnEscapePressed() {
    // The first press closes an open list and stops there; the level gets the back action once no
    // list is in the way.
    if (SpotsListPanel* list = _spotsListPanel.Get(); list && list->IsVisible()) {
        list->Hide(nullptr, false);
        return;
    }
    if (ARMarsRoversOverviewFlatLevelController* level = _levelController.Get()) level->OnBackButtonClicked();
}

}  // namespace Tenvar
