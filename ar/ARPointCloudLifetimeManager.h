#pragma once
// Hides the feature-point visual it sits on once a surface has been chosen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {
class ARPointCloud;
}

namespace Tenvar {

class ARPointCloudLifetimeManager final : public Rv::Component {
public:
    [[nodiscard]] Rv::ARPointCloud* PointCloud() const noexcept { return _arPointCloud.Get(); }

protected:
    void Start() override;

private:
    Rv::Ref<Rv::ARPointCloud> _arPointCloud;
    Rv::ScopedConnection _groundSet;
};

}  // namespace Tenvar
