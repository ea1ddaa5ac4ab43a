#pragma once
// The command module's view: tags on the capsule's exterior, a button that takes the viewer
// inside (where a second set of tags points at the interior) and out again.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/GameplayView.h"

class CommandModuleLevelController;
class PortalTagUIElement;
class UIButton;
class UIText;

class GameplayViewCommandModule : public GameplayView {
public:
    /// The value names are part of the tags' localization keys.
    enum class CommandModuleTag : int32_t {
        ExteriorHeatShield = 0,
        ExteriorWindow = 1,
        ExteriorEvaHandles = 2,
        ExteriorWasteNozzles = 3,
        ExteriorDrogueChuteMortars = 4,
        ExteriorDyeMarker = 5,
        ExteriorEngines = 6,
        InteriorSpace = 50,
        InteriorDockingTunnel = 51,
        InteriorSideHatch = 52,
        InteriorCrewCouches = 53,
        InteriorControlConsole = 54,
        InteriorGraffiti1 = 55,
        InteriorGraffiti2 = 56,
        InteriorGraffiti3 = 57,
        InteriorGraffiti4 = 58,
    };
    struct CommandModuleTagType {
        Rv::Ref<PortalTagUIElement> tag;
        CommandModuleTag tagType = CommandModuleTag::ExteriorHeatShield;
    };

    // Scene data.
    std::vector<CommandModuleTagType> _tagsInside;
    std::vector<CommandModuleTagType> _tagsOutside;
    Rv::Ref<UIText> _buttonText;          ///< of the inside / outside button
    Rv::Ref<UIButton> _insideOutsideButton;

    void Initialize() override;
    /// The inside / outside button.
    void ToggleInsideOutside();
    void ToggleTagsVisiblity(bool state);
    [[nodiscard]] bool IsInside() const noexcept { return _isInside; }
    [[nodiscard]] bool TagsVisible() const noexcept { return _tagsVisible; }

protected:
    void Update() override;

private:
    void CloseAllTooltips();
    void ShowSet(bool inside);

    Rv::Ref<CommandModuleLevelController> _commandModuleLevelController;
    bool _isInside = false;
    bool _tagsVisible = true;
    std::vector<Rv::ScopedConnection> _tagConnections;
    std::array<Rv::ScopedConnection, 2> _connections;
};

std::string_view EnumName(GameplayViewCommandModule::CommandModuleTag tag) noexcept;
