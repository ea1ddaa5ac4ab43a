#pragma once
// Powering up: the engine slider above half raises the progress (faster the higher it is) and
// runs the engines at the progress; below, the progress sinks slowly.
#include "experiences/mars_landing/InteractionListener.h"

namespace Tenvar {

class PowerUpInteractionListener final : public InteractionListener {
public:
    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;

    float _sliderValue = 0.0f;

protected:
    void Tick() override;
    void InteractionComplete() override;

private:
    Rv::Ref<MarsLander> _lander;
};

}  // namespace Tenvar
