#pragma once
// The data task: waits for the user's start on the panel, then the rover's antenna sends for 5 s
// (its effect and sound on), and the task completes.
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Tenvar {

class SendingDataAnimationSequence final : public AnimationSequence {
public:
    /// The sending's progress per second: done after 5 s.
    static constexpr float kSendingRate = 0.2f;

    void StartAnimation(Callback onComplete) override;
    /// Starts the sending; a second press while it runs, or after it, is ignored.
    void Continue();
    [[nodiscard]] bool IsSending() const noexcept { return _sendingRoutine.IsRunning(); }

private:
    static Rv::Routine SendingRoutine(Rv::Ref<SendingDataAnimationSequence> self);

    bool _started = false;
    Rv::RoutineHandle _sendingRoutine;
};

}  // namespace Tenvar
