#pragma once
// The broken lander: loose pieces held in their assembled places until a crash releases them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Rv {
class Rigidbody;
}

namespace Tenvar {

class LanderPartsController final : public Rv::Component {
public:
    /// Scene data: one body per loose piece.
    std::vector<Rv::Ref<Rv::Rigidbody>> _parts;

    /// Gathers the pieces back (held still, in their assembled places); only once initialized.
    void Reset();
    /// Lets every piece fly with half of `velocity`.
    void ReleaseParts(const Rv::Vector3& velocity);
    [[nodiscard]] bool IsInitialized() const noexcept { return isInitialized; }

protected:
    void Awake() override;

private:
    std::vector<Rv::Vector3> _positionsCache;
    std::vector<Rv::Quaternion> _rotationsCache;
    bool isInitialized = false;
};

}  // namespace Tenvar
