#pragma once
// The rocket stages' view: at the end of each phase one tag points at that phase's part, and a
// button plays the next phase.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/GameplayView.h"

class PortalTagUIElement;
class UIButton;
namespace Tenvar {
class ARSaturnPartsLevelController;
}

class SaturnPartsGameplayView : public GameplayView {
public:
    /// Phases above this one have no tag.
    static constexpr int kLastTaggedPhase = 5;

    // Scene data.
    Rv::Ref<UIButton> _launchButton;  ///< plays the next phase
    Rv::Ref<PortalTagUIElement> _tag;  ///< one tag for every phase

    void Initialize() override;
    void PlayNextStage();
    void ToggleTagsVisiblity(bool state);
    [[nodiscard]] bool TagVisible() const noexcept { return _tagVisible; }

    [[nodiscard]] static std::string PhaseTitleKey(int phase);
    [[nodiscard]] static std::string PhaseDescriptionKey(int phase);

private:
    void OnPhaseCompleted(int phase);

    Rv::Ref<Tenvar::ARSaturnPartsLevelController> _saturnPartsLevelController;
    bool _tagVisible = true;
    std::array<Rv::ScopedConnection, 3> _connections;
};
