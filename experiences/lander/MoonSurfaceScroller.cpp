#include "experiences/lander/MoonSurfaceScroller.h"

#include <cmath>

#include "core/level/LevelController.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"
#include "experiences/lander/ILanderGameEvents.h"

namespace Tenvar {

namespace {
/// Chunks closer than this cannot leapfrog: wrapping would never settle.
constexpr float kMinimumChunkDistance = 1e-3f;
}

void MoonSurfaceScroller::Awake() {
    if (auto* level = dynamic_cast<ILanderGameEvents*>(LevelController::Instance()))
        _restartConnection = level->GameRestartEvent().Subscribe([this] { RandomizePosition(); }, *this);
    _chunkDistance = 0.0f;
    if (_chunk1 && _chunk2)
        _chunkDistance = _chunk1->GetTransform().Position().x - _chunk2->GetTransform().Position().x;
    if (!(_chunkDistance >= kMinimumChunkDistance)) {
        Rv::Debug::LogWarning(Rv::Str("MoonSurfaceScroller: the chunks are ", _chunkDistance,
                                      " apart along x; the terrain does not wrap"));
        _chunkDistance = 0.0f;
        return;
    }
    RandomizePosition();
}

void MoonSurfaceScroller::RandomizePosition() {
    if (_chunkDistance <= 0.0f || !_chunk1 || !_chunk2) return;
    const float s = Rv::Random::Range(-_chunkDistance, _chunkDistance);
    for (Rv::GameObject* chunk : {_chunk1.Get(), _chunk2.Get()}) {
        Rv::Transform& t = chunk->GetTransform();
        t.SetPosition(t.Position() + s * Rv::Vector3(-1.0f, 0.0f, 0.0f));
    }
}

void MoonSurfaceScroller::Update() {
    if (_chunkDistance <= 0.0f) return;
    if (_chunk1) Wrap(*_chunk1);
    if (_chunk2) Wrap(*_chunk2);
}

void MoonSurfaceScroller::Wrap(Rv::GameObject& chunk) const {
    // Whole periods at once, so a chunk left far out (the terrain moved back to its origin on a
    // reset) is in place again on the next frame instead of one period per frame.
    Rv::Transform& t = chunk.GetTransform();
    const float x = t.Position().x;
    const float period = 2.0f * _chunkDistance;
    float shift = 0.0f;
    if (x > _chunkDistance)
        shift = -period * std::ceil((x - _chunkDistance) / period);
    else if (x < -_chunkDistance)
        shift = period * std::ceil((-_chunkDistance - x) / period);
    if (shift != 0.0f && std::isfinite(shift)) t.SetPosition(t.Position() + Rv::Vector3(shift, 0.0f, 0.0f));
}

}  // namespace Tenvar
