#include "experiences/mars_landing/MarsSurfaceScroller.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tenvar {

// Positions are read in the scroller's own space, so the band and the jumps hold wherever the
// AR placement puts the scene and at whatever size; the scroller's scale carries `_scale`.

void MarsSurfaceScroller::Awake() {
    if (!_chunk1 || !_chunk2) return;
    const Rv::Transform& self = GetTransform();
    const float x1 = self.InverseTransformPoint(_chunk1->GetTransform().Position()).x;
    const float x2 = self.InverseTransformPoint(_chunk2->GetTransform().Position()).x;
    // Taken absolute: chunks authored in the other order still wrap instead of jumping forever.
    _chunkDistance = std::fabs(x1 - x2);
}

void MarsSurfaceScroller::Update() {
    Rv::Transform& self = GetTransform();
    self.SetLocalScale({_scale, _scale, _scale});
    if (!_pause)
        if (Rv::GameObject* anchor = _chunksAnchor.Get()) {
            Rv::Transform& t = anchor->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + glm::vec3(Rv::Time::FixedDeltaTime() * _speed, 0.0f, 0.0f));
        }
    if (_chunkDistance <= 0.0f) return;
    if (_chunk1) Leapfrog(*_chunk1);
    if (_chunk2) Leapfrog(*_chunk2);
}

void MarsSurfaceScroller::Leapfrog(Rv::GameObject& chunk) const {
    const Rv::Transform& self = GetTransform();
    Rv::Transform& t = chunk.GetTransform();
    glm::vec3 local = self.InverseTransformPoint(t.Position());
    if (local.x > _chunkDistance)
        local.x -= 2.0f * _chunkDistance;
    else if (local.x < -_chunkDistance)
        local.x += 2.0f * _chunkDistance;
    else
        return;
    t.SetPosition(self.TransformPoint(local));
}

}  // namespace Tenvar
