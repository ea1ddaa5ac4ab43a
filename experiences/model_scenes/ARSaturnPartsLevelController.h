#pragma once
// The rocket's stages: the model comes apart phase by phase; the level relays each phase's end
// and knows where the tag points for it.
#include <vector>

#include "ar/ARLevelController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Rv {
class Transform;
}

namespace Tenvar {

class SaturnAnimationPhases;

class ARSaturnPartsLevelController : public ARLevelController {
public:
    Rv::Event<int> onPhaseCompleted;

    // Scene data.
    Rv::Ref<SaturnAnimationPhases> _phases;
    std::vector<Rv::Ref<Rv::GameObject>> _tagPositions;  ///< by phase number

    void PlayNextStage();
    /// Where the tag points for phase `id`: its tag position, else the scene manager's own node
    /// (also for negative ids and when the position is gone).
    [[nodiscard]] Rv::Transform* GetTagPosition(int id) const;
    void OnGameplayReset() override;

protected:
    void Initialize() override;

private:
    Rv::ScopedConnection _phaseRelay;
};

}  // namespace Tenvar
