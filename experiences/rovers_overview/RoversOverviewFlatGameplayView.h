/*
 * Declares a view that works from references to scene widgets and asks the level for the current
 * rover and spot. The implementation tests these references before use, so a scene may leave some
 * empty. Subscriptions come in two lifetimes: the buttons' from Initialize, the level's from Show
 * to Hide.
 */
#pragma once
// The flat rovers overview's heads-up view: the rover choice while no rover is chosen; with one,
// the spot navigation and list over its hotspots and the panel with the hotspot's title and
// description; the AR button opens the AR overview.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_landing/LandingTypes.h"
#include "ui/views/GameplayView.h"

namespace Rv {
class RectTransform;
}
class HelpHandUIElement;
class SpotsListPanel;
class UIButton;
class UINavigationBar;
class UISpotsNavigation;
class UIText;

namespace Tenvar {

class ARMarsRoversOverviewFlatLevelController;

class RoversOverviewFlatGameplayView final : public GameplayView {
public:
    using GameplayView::Hide;
    using GameplayView::Show;

    // Added to the measured text height to give the panel's height, which makes room for the
    // header: 200 of text gives 300.
    static constexpr float kDescriptionPadding = 100.0f;

    // Scene data.
    Rv::Ref<UINavigationBar> _roversNavigationBar;
    // Show hides these at once, without animation.
    std::vector<Rv::Ref<UINavigationBar>> _roverHotspotBars;
    Rv::Ref<UIText> _description;
    Rv::Ref<UIText> _descriptionHeader;
    // Resized in height to fit the text; its width stays as the scene set it.
    Rv::Ref<Rv::RectTransform> _descriptionBackground;
    // Hidden as a whole when the current spot has no text.
    Rv::Ref<UIAnimatedElement> _descriptionAnchor;
    Rv::Ref<UISpotsNavigation> _spotsNavigation;
    Rv::Ref<SpotsListPanel> _spotsListPanel;
    Rv::Ref<UIAnimatedElement> _roverSelectPanel;
    Rv::Ref<HelpHandUIElement> _mainHelpHand;
    Rv::Ref<UIButton> _closeButton;
    Rv::Ref<UIButton> _arButton;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void Input_OnEscapePressed() override;

    void OnNavigationNextClick();
    void OnNavigationPrevClick();
    void OnNavigationListClick();
    void OnSpotsListItemClick(int id);
    void OnCloseButtonPressed();
    void OnARButtonPressed();
    void SetDescription(int id);
    [[nodiscard]] static std::string GetDescriptionHeader(RoverType type, int descID);
    [[nodiscard]] static std::string GetRoverName(std::string_view roverType);
    [[nodiscard]] static std::string GetRoverGroupName(RoverType type);
    [[nodiscard]] static std::string GetHotspotTitle(std::string_view roverType, int spotID);
    [[nodiscard]] static std::string GetHotspotDescription(std::string_view roverType, int spotID);

private:
    void OnActiveRoverChange(RoverType type);
    void OnHotspotChange(int id);

    // Set in Initialize; when it is empty, the click handlers do nothing.
    Rv::Ref<ARMarsRoversOverviewFlatLevelController> _levelController;
    Rv::Ref<UINavigationBar> _currentHotspots;
    // This and the hotspot connection are dropped by Hide and made again by the next Show.
    Rv::ScopedConnection _roverConnection;
    Rv::ScopedConnection _hotspotConnection;
    Rv::ScopedConnection _closeConnection;
    Rv::ScopedConnection _arConnection;
    // The waiting panel resize: killed before another is started, and cleared when it runs.
    Rv::RoutineHandle _resizeRoutine;
};

}  // namespace Tenvar
