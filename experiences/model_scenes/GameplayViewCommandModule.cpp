/*
 * Runs the capsule's two sets of tags and the button that moves the viewer in and out. Initialize
 * fills in the tag texts and subscribes to the tags, the level and the button; after that, events
 * drive the view. Two flags hold the state, one for the viewer's place and one for whether tags
 * are shown, and ShowSet turns them into the one set that is visible. The level controller does
 * the actual move.
 */
#include "experiences/model_scenes/GameplayViewCommandModule.h"

#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "experiences/model_scenes/CommandModuleLevelController.h"
#include "experiences/model_scenes/ModelTags.h"
#include "services/localization/Localized.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

using Tag = GameplayViewCommandModule::CommandModuleTag;

// The result is used to look up the localized texts, so changing a string changes the lookup. A
// new tag needs its own case here, or it gets the empty name.
std::string_view EnumName(Tag tag) noexcept {
    switch (tag) {
        case Tag::ExteriorHeatShield: return "ExteriorHeatShield";
        case Tag::ExteriorWindow: return "ExteriorWindow";
        case Tag::ExteriorEvaHandles: return "ExteriorEvaHandles";
        case Tag::ExteriorWasteNozzles: return "ExteriorWasteNozzles";
        case Tag::ExteriorDrogueChuteMortars: return "ExteriorDrogueChuteMortars";
        case Tag::ExteriorDyeMarker: return "ExteriorDyeMarker";
        case Tag::ExteriorEngines: return "ExteriorEngines";
        case Tag::InteriorSpace: return "InteriorSpace";
        case Tag::InteriorDockingTunnel: return "InteriorDockingTunnel";
        case Tag::InteriorSideHatch: return "InteriorSideHatch";
        case Tag::InteriorCrewCouches: return "InteriorCrewCouches";
        case Tag::InteriorControlConsole: return "InteriorControlConsole";
        case Tag::InteriorGraffiti1: return "InteriorGraffiti1";
        case Tag::InteriorGraffiti2: return "InteriorGraffiti2";
        case Tag::InteriorGraffiti3: return "InteriorGraffiti3";
        case Tag::InteriorGraffiti4: return "InteriorGraffiti4";
    }
    return "";
}

void GameplayViewCommandModule::Initialize() {
    GameplayView::Initialize();
    // The cast gives null when the current level is of another type or there is none; the tags and
    // the button still work then, but nothing teleports.
    _commandModuleLevelController = Rv::Ref<CommandModuleLevelController>(
        dynamic_cast<CommandModuleLevelController*>(Tenvar::LevelController::Instance()));
    if (!_commandModuleLevelController) Rv::Debug::LogWarning("[GameplayViewCommandModule] no command module level controller");
    const auto* loc = Tenvar::Engine::AppManager::Localization();
    // Dropping the earlier connections keeps a repeated call from subscribing the same tag twice.
    _tagConnections.clear();
    for (const auto* set : {&_tagsInside, &_tagsOutside})
        for (const CommandModuleTagType& record : *set) {
            PortalTagUIElement* tag = record.tag.Get();
            if (!tag) continue;
            const std::string_view name = EnumName(record.tagType);
            // Without the localization service the plain enum name stands in for both title and
            // description.
            tag->SetDescription(loc ? loc->GetCommandModuleTagName(name) : std::string(name),
                                loc ? loc->GetCommandModuleTagDescription(name) : std::string(name));
            // Closes whatever is open just before a tag opens, so one tooltip shows at a time.
            _tagConnections.push_back(tag->OnBeforeOpenTag.Subscribe([this] { CloseAllTooltips(); }, *this));
        }
    // The view starts outside, matching the initial _isInside, so the interior tags are hidden and
    // the button offers the way in.
    Tenvar::SetTagsShown(_tagsInside, false);
    if (UIText* text = _buttonText.Get()) text->SetText(Tenvar::Localized(Tenvar::LocalizationLabelType::GO_INSIDE));
    CloseAllTooltips();
    if (Tenvar::ARLevelController* level = _commandModuleLevelController.Get())
        _connections[0] = level->OnToggleTagsVisiblity.Subscribe([this](bool on) { ToggleTagsVisiblity(on); }, *this);
    if (UIButton* button = _insideOutsideButton.Get())
        _connections[1] = button->onButtonPressed.Subscribe([this] { ToggleInsideOutside(); }, *this);
    // The bar's info toggle shows the tags' state from the start.
    if (Tenvar::ARLevelController* level = _commandModuleLevelController.Get(); level && level->setInfoToggleState)
        level->setInfoToggleState(_tagsVisible);
}

void GameplayViewCommandModule::Update() {
    // Touches on the UI are left out, so pressing a button does not close the tooltips from here.
    if (Tenvar::FirstTouchBeganOffUI()) CloseAllTooltips();
}

void GameplayViewCommandModule::CloseAllTooltips() {
    Tenvar::CloseTooltips(_tagsInside);
    Tenvar::CloseTooltips(_tagsOutside);
}

void GameplayViewCommandModule::ShowSet(bool inside) {
    // Closed before the switch, so that no tooltip stays open on a tag that is being hidden.
    CloseAllTooltips();
    Tenvar::SetTagsShown(_tagsInside, inside);
    Tenvar::SetTagsShown(_tagsOutside, !inside);
}

void GameplayViewCommandModule::ToggleInsideOutside() {
    // Flipped first, because the label, the tags and the teleport below all read the new value.
    // The first press makes it true: the label becomes GO_OUTSIDE, the interior tags show and
    // TeleportInside runs.
    _isInside = !_isInside;
    Rv::Debug::Log(_isInside ? "[CommandModule] inside" : "[CommandModule] outside");
    if (UIText* text = _buttonText.Get())
        text->SetText(Tenvar::Localized(_isInside ? Tenvar::LocalizationLabelType::GO_OUTSIDE : Tenvar::LocalizationLabelType::GO_INSIDE));
    // Hidden tags stay hidden through the move; when they are turned on again, ToggleTagsVisiblity
    // picks the set from the current _isInside.
    if (_tagsVisible) ShowSet(_isInside);
    if (CommandModuleLevelController* level = _commandModuleLevelController.Get()) {
        if (_isInside)
            level->TeleportInside();
        else
            level->TeleportOutside();
    }
}

void GameplayViewCommandModule::ToggleTagsVisiblity(bool state) {
    _tagsVisible = state;
    // Hiding covers both sets whatever the viewer's place, and leaves _isInside as it is.
    if (!state) {
        Tenvar::SetTagsShown(_tagsInside, false);
        Tenvar::SetTagsShown(_tagsOutside, false);
        return;
    }
    ShowSet(_isInside);
}
