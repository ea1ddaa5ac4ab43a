#pragma once
// The portal's heads-up view: outside, an invitation to walk through the door; inside, the
// spot navigation (previous, list, next) and, at a location, its title and description; the
// fade with the other era's name while a jump moves the viewer.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "experiences/portal_and_models/ARPortalLevelController.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class RectTransform;
}
namespace Tenvar {
class ISkyreachRecorder;
}
class FadeUIPanel;
class SpotsListPanel;
class UIAnimatedElement;
class UIAnimation;
class UISpotsNavigation;
class UIText;

class GameplayViewMoonPortal : public GameplayView {
public:
    using GameplayView::Show;
    using Locations = Tenvar::ARPortalLevelController::Locations;

    static constexpr const char* ViewName = "GameplayViewMoonPortal";
    static constexpr float kFirstInvitationDelay = 15.0f;
    static constexpr float kLaterInvitationDelay = 1.0f;
    /// Room below and above the description's text inside its background.
    static constexpr float kDescriptionPadding = 380.0f;
    /// Invitation pulses per second.
    static constexpr float kPulseRate = 0.5f;

    // Scene data.
    Rv::Ref<UIAnimatedElement> _enviroNavigationBar;
    Rv::Ref<Rv::GameObject> _presentNavigationBar;
    Rv::Ref<Rv::GameObject> _futureNavigationBar;
    Rv::Ref<UIText> _description;
    Rv::Ref<Rv::RectTransform> _descriptionBackground;
    Rv::Ref<UIAnimatedElement> _descriptionAnchor;
    Rv::Ref<UIAnimatedElement> _enterPortalAnchor;
    Rv::Ref<UIAnimation> _enterPortalAlphaAnimation;
    Rv::Ref<UISpotsNavigation> _spotsNavigation;
    Rv::Ref<SpotsListPanel> _spotsListPanel;
    Rv::Ref<FadeUIPanel> _fadePanel;
    /// The screen recorder; empty: nothing records.
    std::shared_ptr<Tenvar::ISkyreachRecorder> recorder;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void OnOrientationChange() override;
    void Input_OnEscapePressed() override;

    void OnNextButtonClick();
    void OnPrevButtonClick();
    void OnListButtonClick();

    /// The description's rich text for a location: its name in the caption style, a blank
    /// line, its description.
    [[nodiscard]] static std::string DescriptionText(Locations location);
    [[nodiscard]] Tenvar::ARPortalLevelController* Level() const noexcept { return _arPortalLevelController.Get(); }
    [[nodiscard]] bool IsInvitationPulsing() const noexcept { return _enterPortalPulseRoutine.IsRunning(); }

protected:
    void Update() override;

private:
    void OnEnterPortal();
    void OnExitPortal();
    void OnLocationChangeBegin(const std::string& message, float duration);
    void OnLocationChange(Locations location);
    void SetDescription(Locations location);
    void ShowNavigation();
    void UpdateNavigationButtons();
    void ShowInvitation();
    void HideInvitation();
    void StopInvitationPulse();
    static Rv::Routine InvitationPulse(Rv::Ref<GameplayViewMoonPortal> self);

    Rv::Ref<Tenvar::ARPortalLevelController> _arPortalLevelController;
    bool _wasVisible = false;
    bool _descriptionUnderList = false;  ///< the description gave way to the open list
    Rv::RoutineHandle _enterPortalPulseRoutine;
    Rv::RoutineHandle _invitationDelayRoutine;
    Rv::RoutineHandle _backgroundRoutine;
    Rv::ScopedConnection _enterConnection;
    Rv::ScopedConnection _exitConnection;
    Rv::ScopedConnection _changeConnection;
    Rv::ScopedConnection _changeBeginConnection;
};
