#pragma once
// Two terrain chunks side by side along x that leapfrog as the terrain scrolls, so the ground
// repeats endlessly both ways.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

class MoonSurfaceScroller final : public Rv::Component {
public:
    // Scene data: `_chunk1` lies `_chunkDistance` further along +x than `_chunk2`.
    Rv::Ref<Rv::GameObject> _chunk1;
    Rv::Ref<Rv::GameObject> _chunk2;

    /// Shifts both chunks by one random offset within one chunk distance.
    void RandomizePosition();
    [[nodiscard]] float ChunkDistance() const noexcept { return _chunkDistance; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Wrap(Rv::GameObject& chunk) const;

    float _chunkDistance = 0.0f;
    Rv::ScopedConnection _restartConnection;
};

}  // namespace Tenvar
