#pragma once
// Turns the scene manager's placement events into scene events and switches the feature-point
// display with them.
#include <array>

#include "ar/ARSceneManager.h"
#include "engine/core/Event.h"

namespace Rv {
class ARPointCloudManager;
}

namespace Tenvar {

class AREvents final : public Rv::Component {
public:
    Rv::Ref<ARSceneManager> _arSceneManager;  ///< scene data
    Rv::Event<> BeforeARReady;
    Rv::Event<> OnARReady;
    Rv::Event<> GroundLevelSet;
    Rv::Ref<Rv::ARPointCloudManager> _pointCloidManager;  ///< scene data, optional

protected:
    void Awake() override;

private:
    void EnablePointCloud(bool enabled);
    std::array<Rv::ScopedConnection, 4> _connections;
};

}  // namespace Tenvar
