#pragma once
// The Mars ground's two terrain chunks: they slide along +x under the descending lander and
// leapfrog, so the ground never ends. Speed and scale come from the landing's animation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tenvar {

class MarsSurfaceScroller final : public Rv::Component {
public:
    // Scene data: the anchor carries both chunks; `_chunk1` lies one chunk distance further
    // along +x than `_chunk2`.
    Rv::Ref<Rv::GameObject> _chunksAnchor;
    Rv::Ref<Rv::GameObject> _chunk1;
    Rv::Ref<Rv::GameObject> _chunk2;

    [[nodiscard]] float Speed() const noexcept { return _speed; }
    void SetSpeed(float v) noexcept { _speed = v; }
    [[nodiscard]] float Scale() const noexcept { return _scale; }
    void SetScale(float v) noexcept { _scale = v; }
    void SetPause(bool v) noexcept { _pause = v; }
    [[nodiscard]] bool Paused() const noexcept { return _pause; }
    [[nodiscard]] float ChunkDistance() const noexcept { return _chunkDistance; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Leapfrog(Rv::GameObject& chunk) const;

    float _speed = 1.0f;
    float _scale = 1.0f;
    float _chunkDistance = 0.0f;
    bool _pause = false;
};

}  // namespace Tenvar
