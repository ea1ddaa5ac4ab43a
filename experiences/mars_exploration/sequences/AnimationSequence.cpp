#include "experiences/mars_exploration/sequences/AnimationSequence.h"

#include <utility>

#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/RoverController.h"

namespace Tenvar {

void AnimationSequence::StartAnimation(Callback onComplete) {
    _onComplete = std::move(onComplete);
    _interactionProgress = 0.0f;
    _level = ARMarsExplorerLevelController::Current();
    _rover = _level ? _level->Rover() : nullptr;
}

void AnimationSequence::SetAnimationComplete() {
    // Taken out first: the task's completion may start this sequence again.
    Callback done = std::exchange(_onComplete, nullptr);
    if (done) done();
}

}  // namespace Tenvar
