#pragma once
// A tap phase: each tap pushes the progress up by 0.3, climbing at 10 per second.
#include "engine/core/Event.h"
#include "experiences/mars_landing/InteractionListener.h"
#include "experiences/mars_landing/ProgressPulse.h"

namespace Tenvar {

class TapInteractionListener final : public InteractionListener {
public:
    static constexpr float kProgressSpeed = 10.0f;

    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;
    void OnTap();

protected:
    void Tick() override;
    void Terminate() override { _tapConnection.Disconnect(); }

private:
    ProgressPulse _pulse;
    Rv::ScopedConnection _tapConnection;
};

}  // namespace Tenvar
