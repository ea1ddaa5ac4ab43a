/*
 * Drives the portal's on-screen widgets from the level's events and hands button presses back to
 * the level. Initialize finds the level and subscribes, so enter, exit, jump-begin and
 * location-change events each switch the invitation, navigation, description and fade. Show hides
 * everything and rebuilds the display from the level's current state, as the view holds no
 * location of its own. Three delayed or repeating routines (invitation delay, pulse, sheet sizing)
 * are kept in handles so that a newer start replaces the older one. Widgets and level are looked
 * up through references and checked before use, because any of them may be empty.
 */
#include "experiences/portal_and_models/GameplayViewMoonPortal.h"

#include <cmath>
#include <vector>

#include "core/app/AppManager.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/orbit/ISkyreachRecorder.h"
#include "experiences/portal_and_models/PortalExperienceLocation.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/animators/UIAnimation.h"
#include "ui/widgets/FadeUIPanel.h"
#include "ui/widgets/SpotsListPanel.h"
#include "ui/widgets/UISpotsNavigation.h"
#include "ui/widgets/UIText.h"

using Tenvar::ARPortalLevelController;
using Tenvar::Extensions::BehaviourExtensions;

namespace {

// Without a localization service the result is the bare key, the prefix followed by the location's
// enum name, so a label still shows something.
std::string LocationName(GameplayViewMoonPortal::Locations location) {
    const auto* loc = Tenvar::Engine::AppManager::Localization();
    const std::string_view name = Tenvar::EnumName(location);
    return loc ? loc->GetPortalLocationName(name) : Rv::Str("PORTAL_LOC_NAME_", name);
}

std::string LocationDescription(GameplayViewMoonPortal::Locations location) {
    const auto* loc = Tenvar::Engine::AppManager::Localization();
    const std::string_view name = Tenvar::EnumName(location);
    return loc ? loc->GetPortalLocationDescription(name) : Rv::Str("PORTAL_LOC_DESC_", name);
}

void HideNow(UIAnimatedElement* e) {
    if (e) e->Hide(nullptr, true);
}

}  // namespace

void GameplayViewMoonPortal::Initialize() {
    // The cast gives null when the running level is of another kind. Level() then returns null for
    // good, and the methods that need the level do nothing.
    _arPortalLevelController = dynamic_cast<ARPortalLevelController*>(Tenvar::LevelController::Instance());
    GameplayView::Initialize();
    ARPortalLevelController* level = _arPortalLevelController.Get();
    if (!level) {
        Rv::Debug::LogError("GameplayViewMoonPortal: the level is not an ARPortalLevelController");
        return;
    }
    _enterConnection = level->OnEnterPortal.Subscribe([this] { OnEnterPortal(); }, *this);
    _exitConnection = level->OnExitPortal.Subscribe([this] { OnExitPortal(); }, *this);
    level->GameplayView = this;
    _changeConnection = level->OnLocationChange.Subscribe([this](Locations l) { OnLocationChange(l); }, *this);
    _changeBeginConnection = level->OnLocationChangeBegin.Subscribe(
        [this](const std::string& message, float duration) { OnLocationChangeBegin(message, duration); }, *this);
}

void GameplayViewMoonPortal::Show(Action completeCallback, bool skipAnimation) {
    GameplayView::Show(std::move(completeCallback), skipAnimation);
    // Everything is put away first, so what a previous showing left behind cannot mix with the
    // state restored below.
    if (Rv::GameObject* bar = _presentNavigationBar.Get()) bar->SetActive(false);
    if (Rv::GameObject* bar = _futureNavigationBar.Get()) bar->SetActive(false);
    HideNow(_descriptionAnchor.Get());
    HideNow(_enterPortalAnchor.Get());
    HideNow(_spotsListPanel.Get());
    HideNow(_spotsNavigation.Get());
    HideNow(_enviroNavigationBar.Get());
    HideNow(_fadePanel.Get());
    StopInvitationPulse();
    ARPortalLevelController* level = Level();
    if (!level) return;
    // A known location brings back its description and the navigation together. A viewer inside
    // without a location gets the navigation alone.
    if (const PortalExperienceLocation* current = level->CurrentLocation()) {
        OnLocationChange(current->location);
    } else if (level->IsPlayerInsidePortal()) {
        ShowNavigation();
    }
    BehaviourExtensions::KillRoutine(*this, _invitationDelayRoutine);
    // The flag is still false on the first Show, which gives 15 seconds to find the door unaided;
    // later ones wait 1 second. It is set only after this line has read it.
    _invitationDelayRoutine = BehaviourExtensions::Delay(*this, _wasVisible ? kLaterInvitationDelay : kFirstInvitationDelay, [this] {
        // The state is read again when the delay ends, since the viewer may have walked in or
        // jumped to a location meanwhile.
        const ARPortalLevelController* l = Level();
        if (l && !l->CurrentLocation() && !l->IsPlayerInsidePortal()) ShowInvitation();
    });
    _wasVisible = true;
}

void GameplayViewMoonPortal::ShowNavigation() {
    UISpotsNavigation* nav = _spotsNavigation.Get();
    if (!nav) return;
    // A bar already on screen is not shown a second time; only its arrows are brought up to date.
    if (!nav->IsVisible())
        nav->Show([this] { OnListButtonClick(); }, [this] { OnPrevButtonClick(); }, [this] { OnNextButtonClick(); },
                  nullptr, false);
    UpdateNavigationButtons();
}

void GameplayViewMoonPortal::UpdateNavigationButtons() {
    UISpotsNavigation* nav = _spotsNavigation.Get();
    const ARPortalLevelController* level = Level();
    if (!nav || !level) return;
    nav->ShowNextButton(level->NextSpotExist());
    nav->ShowPrevButton(level->PrevSpotExist());
}

void GameplayViewMoonPortal::OnLocationChangeBegin(const std::string& message, float duration) {
    if (FadeUIPanel* fade = _fadePanel.Get()) fade->Show(message, duration, nullptr, false);
}

void GameplayViewMoonPortal::OnLocationChange(Locations location) {
    // Cleared before the list is hidden below. Otherwise Update would take the closing list for
    // one dismissed without a choice and show the description once more.
    _descriptionUnderList = false;
    SetDescription(location);
    ShowNavigation();
    if (SpotsListPanel* list = _spotsListPanel.Get(); list && list->IsVisible()) list->Hide(nullptr, true);
}

std::string GameplayViewMoonPortal::DescriptionText(Locations location) {
    return Rv::Str("<style=\"CAPTION3\">", LocationName(location), "</style>\r\n\r\n", LocationDescription(location));
}

void GameplayViewMoonPortal::SetDescription(Locations location) {
    StopInvitationPulse();
    UIText* text = _description.Get();
    if (text) text->SetText(DescriptionText(location));
    if (UIAnimatedElement* anchor = _descriptionAnchor.Get()) anchor->Show(nullptr, false);
    // The text's height is known once it has been laid out.
    BehaviourExtensions::KillRoutine(*this, _backgroundRoutine);
    // The sheet gets the height the text needs at its present width, plus 380. A text 500 high
    // gives a sheet of 880: with the HUD's layout it rises from -690 to 190, while the text spans
    // -350 to 150, leaving 340 below and 40 above.
    _backgroundRoutine = BehaviourExtensions::Delay(*this, 0.01f, [this] {
        UIText* t = _description.Get();
        Rv::RectTransform* background = _descriptionBackground.Get();
        if (!t || !background || !t->textComp) return;
        const Rv::Text& label = *t->textComp;
        const float height = label.GetPreferredValues(label.GetRectTransform().GetRect().Size().x).y;
        background->SetSizeDelta({background->SizeDelta().x, height + kDescriptionPadding});
    });
}

void GameplayViewMoonPortal::OnNextButtonClick() {
    if (ARPortalLevelController* level = Level()) level->FocusOnNextSpot();
}

void GameplayViewMoonPortal::OnPrevButtonClick() {
    if (ARPortalLevelController* level = Level()) level->FocusOnPrevSpot();
}

void GameplayViewMoonPortal::OnListButtonClick() {
    ARPortalLevelController* level = Level();
    SpotsListPanel* list = _spotsListPanel.Get();
    // With no locations there would be nothing to pick, so the list stays closed.
    if (!level || !list || level->GetSpotsLength() == 0) return;
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(level->GetSpotsLength()));
    // Names are added in the level's index order, so the index the list reports can go straight
    // back to GetLocationAtIndex.
    for (int i = 0; i < level->GetSpotsLength(); ++i) names.push_back(LocationName(level->GetLocationAtIndex(i)));
    // The list stands where the description is: the description steps aside while it is open.
    if (UIAnimatedElement* description = _descriptionAnchor.Get(); description && description->IsVisible()) {
        description->Hide(nullptr, true);
        _descriptionUnderList = true;
    }
    // The list keeps this callback beyond the call, so it holds a checked reference instead of the
    // raw level pointer.
    const Rv::Ref<ARPortalLevelController> ref(level);
    list->Show(
        names,
        [ref](int index) {
            if (ARPortalLevelController* l = ref.Get()) l->TeleportToLocation(l->GetLocationAtIndex(index));
        },
        level->GetCurrentSpotID(), nullptr, false);
}

// Polls for the list's closing, but only while the description has given way to it; in other
// frames the flag ends the work at once.
void GameplayViewMoonPortal::Update() {
    GameplayView::Update();
    if (!_descriptionUnderList) return;
    const SpotsListPanel* list = _spotsListPanel.Get();
    if (list && list->IsVisible()) return;
    // Closed without a choice: the description of the current location comes back.
    _descriptionUnderList = false;
    const ARPortalLevelController* level = Level();
    UIAnimatedElement* description = _descriptionAnchor.Get();
    // A viewer who left the portal while the list was open does not get the description back, as
    // it belongs to the inside.
    if (description && level && level->CurrentLocation() && level->IsPlayerInsidePortal()) description->Show(nullptr, true);
}

void GameplayViewMoonPortal::OnEnterPortal() {
    HideInvitation();
    ShowNavigation();
}

void GameplayViewMoonPortal::OnExitPortal() {
    if (UISpotsNavigation* nav = _spotsNavigation.Get(); nav && nav->IsVisible()) nav->Hide(nullptr, false);
    // Back in the room the location's text goes with the navigation; a jump shows it again.
    if (UIAnimatedElement* description = _descriptionAnchor.Get(); description && description->IsVisible())
        description->Hide(nullptr, false);
    // An invitation already on screen is left alone, so its pulse does not jump back to the start.
    if (UIAnimatedElement* invite = _enterPortalAnchor.Get(); invite && !invite->IsVisible()) ShowInvitation();
}

// The element is shown before the routine starts, because the pulse ends itself when it finds the
// invitation hidden. Stopping the old pulse first keeps two from driving the same alpha.
void GameplayViewMoonPortal::ShowInvitation() {
    if (UIAnimatedElement* invite = _enterPortalAnchor.Get()) invite->Show(nullptr, false);
    StopInvitationPulse();
    _enterPortalPulseRoutine = StartRoutine(InvitationPulse(Rv::Ref<GameplayViewMoonPortal>(this)));
}

void GameplayViewMoonPortal::HideInvitation() {
    UIAnimatedElement* invite = _enterPortalAnchor.Get();
    if (!invite || !invite->IsVisible()) return;
    invite->Hide(nullptr, false);
    StopInvitationPulse();
}

void GameplayViewMoonPortal::StopInvitationPulse() {
    if (_enterPortalPulseRoutine.IsRunning()) StopRoutine(_enterPortalPulseRoutine);
    _enterPortalPulseRoutine.Reset();
    // Returns the animation to its start, which is full opacity on the HUD's curve, so the
    // invitation is not left half faded.
    if (UIAnimation* alpha = _enterPortalAlphaAnimation.Get()) alpha->UpdateAnimation(0.0f);
}

// One cycle every two seconds while the invitation shows.
Rv::Routine GameplayViewMoonPortal::InvitationPulse(Rv::Ref<GameplayViewMoonPortal> self) {
    float t = 0.0f;
    // The reference is tested again after each wait, so the routine ends once the view is gone.
    while (self) {
        const UIAnimatedElement* invite = self->_enterPortalAnchor.Get();
        if (!invite || !invite->IsVisible()) co_return;
        // The phase stays in 0 to 1 whatever the frame rate. At 0.5 cycles per second a frame of
        // 0.1 s adds 0.05, so 20 frames make one cycle; the HUD's curve is dimmest, at 0.45,
        // halfway through.
        t = std::fmod(t + kPulseRate * Rv::Time::DeltaTime(), 1.0f);
        if (UIAnimation* alpha = self->_enterPortalAlphaAnimation.Get()) alpha->UpdateAnimation(t);
        co_await Rv::WaitForNextFrame{};
    }
}

// Running the location change again measures the text anew for the sheet's height. It also closes
// an open list.
void GameplayViewMoonPortal::OnOrientationChange() {
    GameplayView::OnOrientationChange();
    if (const ARPortalLevelController* level = Level())
        if (const PortalExperienceLocation* current = level->CurrentLocation()) OnLocationChange(current->location);
}

// Escape works in steps: an open list takes the key and closes, and Update then restores the
// description. Otherwise the level closes to the main menu, unless a recording is being made or
// shared.
void GameplayViewMoonPortal::Input_OnEscapePressed() {
    if (SpotsListPanel* list = _spotsListPanel.Get(); list && list->IsVisible()) {
        list->Hide(nullptr, false);
        return;
    }
    if (recorder && recorder->IsRecordingOrSharing()) return;
    if (ARPortalLevelController* level = Level()) level->CloseLevel(Tenvar::SceneID::MainMenu);
}
