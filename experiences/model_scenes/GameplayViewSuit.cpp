/*
 * Fills the suit's tags with localized text and keeps their tooltips and visibility in step with
 * the user's input. Initialize does the wiring: opening a tag, or a first touch off the UI seen in
 * Update, closes the open tooltips. The AR level controller's toggle event drives the tags'
 * visibility, and the controller's info toggle receives the stored state in return.
 */
#include "experiences/model_scenes/GameplayViewSuit.h"

#include "ar/ARLevelController.h"
#include "core/app/AppManager.h"
#include "engine/core/Log.h"
#include "experiences/model_scenes/ModelTags.h"
#include "services/localization/ZarodoRirodozozevoDaduvur.h"

using Tag = GameplayViewSuit::SuitTag;

// The HUD builder also names the tag objects with these strings, so Tag::Boots gives "TagBoots". A
// value outside the enum gives an empty name.
std::string_view EnumName(Tag tag) noexcept {
    switch (tag) {
        case Tag::Weight: return "Weight";
        case Tag::Gloves: return "Gloves";
        case Tag::Boots: return "Boots";
        case Tag::Visor: return "Visor";
        case Tag::SuitTypes: return "SuitTypes";
        case Tag::Layers: return "Layers";
    }
    return "";
}

void GameplayViewSuit::Initialize() {
    GameplayView::Initialize();
    // The cast gives null when the current level controller is not an AR one; the tags still work
    // then, without the toggle.
    _levelController = Rv::Ref<Tenvar::ARLevelController>(dynamic_cast<Tenvar::ARLevelController*>(Tenvar::LevelController::Instance()));
    if (!_levelController) Rv::Debug::LogWarning("[GameplayViewSuit] no AR level controller");
    const auto* loc = Tenvar::Engine::AppManager::Localization();
    // Emptied first, so that a second Initialize does not pile up connections.
    _tagConnections.clear();
    for (const SuitTagType& record : _tags) {
        PortalTagUIElement* tag = record.tag.Get();
        if (!tag) continue;
        const std::string_view name = EnumName(record.tagType);
        // Without a localization service the bare enum name serves as both title and description.
        tag->SetDescription(loc ? loc->GetSuitTagName(name) : std::string(name),
                            loc ? loc->GetSuitTagDescription(name) : std::string(name));
        // Closing runs before the tapped tag opens, so it does not shut the new tooltip.
        _tagConnections.push_back(tag->OnBeforeOpenTag.Subscribe([this] { CloseAllTooltips(); }, *this));
    }
    if (Tenvar::ARLevelController* level = _levelController.Get())
        _toggleConnection = level->OnToggleTagsVisiblity.Subscribe([this](bool on) { ToggleTagsVisiblity(on); }, *this);
    // The bar's info toggle shows the tags' state from the start.
    if (Tenvar::ARLevelController* level = _levelController.Get(); level && level->setInfoToggleState)
        level->setInfoToggleState(_tagsVisible);
}

void GameplayViewSuit::Update() {
    if (Tenvar::FirstTouchBeganOffUI()) CloseAllTooltips();
}

void GameplayViewSuit::CloseAllTooltips() { Tenvar::CloseTooltips(_tags); }

void GameplayViewSuit::ToggleTagsVisiblity(bool state) {
    _tagsVisible = state;
    Tenvar::SetTagsShown(_tags, state);
}
