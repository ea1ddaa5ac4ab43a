#pragma once
// Internal: evaluates every enabled Animator and Animation in the frame's late phase, after
// LateUpdate, with scaled or unscaled frame time as each asks.
#include "engine/core/Runtime.h"
#include "engine/render/MemberList.h"

namespace Rv {

class Animator;
class Animation;

class AnimationSystem final : public IFrameSystem {
public:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Animation; }
    static AnimationSystem& Instance();

    void OnLateUpdatePhase() override;

    MemberList<Animator> animators;
    MemberList<Animation> animations;
};

}  // namespace Rv
