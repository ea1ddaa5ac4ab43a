#pragma once
// Holding the launch button: the progress climbs at 0.6 per second while held and stays where it
// is on release; the landing plays on at the hold speed while held.
#include "experiences/mars_landing/InteractionListener.h"

namespace Tenvar {

class TapAndHoldInteractionListener final : public InteractionListener {
public:
    static constexpr float kProgressSpeed = 0.6f;

    void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config, Callback onComplete,
                    Callback onFailed, UpdateHandler onUpdate) override;
    /// Press.
    void OnInteraction();
    /// Release.
    void OnInteractionCancelled();

    [[nodiscard]] bool Holding() const noexcept { return _holding; }

    float _holdAnimatorSpeed = 1.0f;

protected:
    void Tick() override;

private:
    bool _holding = false;
};

}  // namespace Tenvar
