/*
 * Shows what each finished rocket phase was and waits for the viewer to ask for the next. The
 * level's phase event leads to OnPhaseCompleted, which moves and fills the single tag and brings
 * the button back; the button leads to PlayNextStage, which hides both and lets the level play on.
 * _tagVisible holds the viewer's choice across phases, so the tag appears only while it is true.
 */
#include "experiences/model_scenes/SaturnPartsGameplayView.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "experiences/model_scenes/ARSaturnPartsLevelController.h"
#include "services/localization/Localized.h"
#include "ui/widgets/PortalTagUIElement.h"
#include "ui/widgets/UIButton.h"

// Phase 2 gives "SATURN_PHASE_TITLE_2" here and "SATURN_PHASE_2" for the description.
std::string SaturnPartsGameplayView::PhaseTitleKey(int phase) { return Rv::Str("SATURN_PHASE_TITLE_", phase); }
std::string SaturnPartsGameplayView::PhaseDescriptionKey(int phase) { return Rv::Str("SATURN_PHASE_", phase); }

void SaturnPartsGameplayView::Initialize() {
    GameplayView::Initialize();
    _saturnPartsLevelController = Rv::Ref<Tenvar::ARSaturnPartsLevelController>(
        dynamic_cast<Tenvar::ARSaturnPartsLevelController*>(Tenvar::LevelController::Instance()));
    if (Tenvar::ARSaturnPartsLevelController* level = _saturnPartsLevelController.Get()) {
        _connections[0] = level->onPhaseCompleted.Subscribe([this](int n) { OnPhaseCompleted(n); }, *this);
        _connections[1] = level->OnToggleTagsVisiblity.Subscribe([this](bool on) { ToggleTagsVisiblity(on); }, *this);
    } else {
        Rv::Debug::LogWarning("[SaturnPartsGameplayView] no rocket stages level controller");
    }
    if (UIButton* button = _launchButton.Get())
        _connections[2] = button->onButtonPressed.Subscribe([this] { PlayNextStage(); }, *this);
    // Hidden although _tagVisible starts true, because no phase has ended yet and the tag has no
    // part to point at.
    if (PortalTagUIElement* tag = _tag.Get()) tag->Hide();
    // The bar's info toggle shows the tags' state from the start.
    if (Tenvar::ARLevelController* level = _saturnPartsLevelController.Get(); level && level->setInfoToggleState)
        level->setInfoToggleState(_tagVisible);
}

void SaturnPartsGameplayView::OnPhaseCompleted(int phase) {
    UIButton* button = _launchButton.Get();
    // Only the first phases have a part to point at; an event without a phase number (negative)
    // has none either.
    if (phase > kLastTaggedPhase || phase < 0) {
        // The button must return even without a tag, or the viewer could not play on.
        if (button) button->Show();
        return;
    }
    // Placed and filled even while tags are switched off, so that switching them on during the
    // pause shows this phase's text at the right part.
    if (PortalTagUIElement* tag = _tag.Get()) {
        if (Tenvar::ARSaturnPartsLevelController* level = _saturnPartsLevelController.Get())
            tag->SetTransform(level->GetTagPosition(phase));
        tag->SetDescription(Tenvar::Localized(PhaseTitleKey(phase), true),
                            Tenvar::Localized(PhaseDescriptionKey(phase), true));
    }
    if (button) button->Show();
    if (PortalTagUIElement* tag = _tag.Get(); tag && _tagVisible) tag->Show();
}

void SaturnPartsGameplayView::PlayNextStage() {
    if (Tenvar::ARSaturnPartsLevelController* level = _saturnPartsLevelController.Get()) level->PlayNextStage();
    if (UIButton* button = _launchButton.Get()) button->Hide();
    if (PortalTagUIElement* tag = _tag.Get()) tag->Hide();
}

void SaturnPartsGameplayView::ToggleTagsVisiblity(bool state) {
    _tagVisible = state;
    PortalTagUIElement* tag = _tag.Get();
    if (!tag) return;
    // Without a tracked transform the tag has nowhere to stand, so only the choice is stored and
    // the next tagged phase shows it.
    if (!state)
        tag->Hide();
    else if (tag->HasTrackedTransform())
        tag->Show();
}
