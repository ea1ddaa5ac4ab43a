#pragma once
// Setting the engine up: holding the thrust button raises a thrust value (it sinks slowly after
// release); kept inside the step's band the progress climbs and the engines run. Each band is one
// step; between steps the landing plays on for two seconds.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "experiences/mars_landing/InteractionListener.h"

namespace Tenvar {

class EngineSetupInteractionListener final : public InteractionListener {
public:
    static constexpr float kThrustRise = 0.5f;
    static constexpr float kThrustFall = 0.1f;
    static constexpr float kProgressSpeed = 0.5f;
    static constexpr float kStepChangeSeconds = 2.0f;
    static constexpr float kEngineForce = 0.5f;

    Rv::Event<int> onStepBegin;
    Rv::Event<int> onStepComplete;

    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;
    void OnInteraction();
    void OnInteractionCancelled();

    [[nodiscard]] glm::vec2 CurrentRange() const noexcept { return _currentRange; }
    [[nodiscard]] int CurrentStep() const noexcept { return _currentStep; }
    [[nodiscard]] float ThrustValue() const noexcept { return _thrustValue; }
    [[nodiscard]] bool StepChangeInProgress() const noexcept { return _stepChangeInProgress; }

protected:
    void Tick() override;
    void InteractionComplete() override;
    void InteractionFailed() override;

private:
    void SetEngines(float force);
    void StepComplete();

    std::vector<glm::vec2> _stepRanges;
    Rv::Ref<MarsLander> _lander;
    float _thrustValue = 0.0f;
    bool _isTouch = false;
    bool _thrustRunning = false;
    int _currentStep = 0;
    bool _stepChangeInProgress = false;
    float _stepChangeTime = 0.0f;
    glm::vec2 _currentRange{0.0f};
};

}  // namespace Tenvar
