#pragma once
// A circular area on the ground plane that trails a moving object horizontally.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Tenvar {

class OcclusionMask final : public Rv::Component {
public:
    Rv::Ref<Rv::GameObject> _player;  ///< scene data: the followed object; none: the mask stays
    float _radius = 8.0f;

    void SetTrackedTransform(Rv::GameObject* newTransform) noexcept { _player = newTransform; }
    /// Whether `position` lies within the radius, measured horizontally (height is ignored).
    [[nodiscard]] bool IsInsideMask(const Rv::Vector3& position) const noexcept;

protected:
    void Update() override;
};

}  // namespace Tenvar
