#pragma once
// The lander scene's UI controller until the AR screens exist: it starts the surface search at
// once (as accepting the AR warning would) and shows the gameplay view once the scene is placed.
#include "engine/core/Event.h"
#include "ui/controllers/UIControllerBase.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
class ARLevelController;
}

namespace Redvale {

class LanderSceneUI final : public UIControllerBase<LanderSceneUI> {
public:
    Rv::Ref<Tenvar::ARLevelController> _level;  ///< scene data
    Rv::Ref<UIText> _placementHint;             ///< scene data, optional: shown until the scene is placed

    void Initialize() override;

private:
    void OnPlaced();

    Rv::ScopedConnection _placedConnection;
};

}  // namespace Redvale
