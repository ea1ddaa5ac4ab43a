#pragma once
// The base of the science task sequences: a scene component a tap task starts with its own
// completion step, that reports its progress 0..1 while it runs and completes once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/ExplorerTaskSequence.h"

namespace Tenvar {

class ARMarsExplorerLevelController;
class RoverController;

class AnimationSequence : public Rv::Component, public IExplorerTaskSequence {
public:
    using Callback = std::function<void()>;

    /// Stores `onComplete` (called at most once for this start) and takes the mission's rover.
    void StartAnimation(Callback onComplete) override;
    /// No sequence changes its pace; kept for the tasks that call it.
    void SetSpeed(float /*val*/) override {}
    [[nodiscard]] float InteractionProgress() const override { return _interactionProgress; }
    /// The handle a tap task keeps to run this sequence.
    [[nodiscard]] Rv::Ref<IExplorerTaskSequence> AsTaskSequence() { return {this, *this}; }

protected:
    /// Runs the completion of the current start, once; later calls do nothing until the next start.
    void SetAnimationComplete();
    [[nodiscard]] ARMarsExplorerLevelController* Level() const noexcept { return _level.Get(); }
    [[nodiscard]] RoverController* Rover() const noexcept { return _rover.Get(); }

    float _interactionProgress = 0.0f;
    Rv::Ref<RoverController> _rover;

private:
    Callback _onComplete;
    Rv::Ref<ARMarsExplorerLevelController> _level;
};

}  // namespace Tenvar
