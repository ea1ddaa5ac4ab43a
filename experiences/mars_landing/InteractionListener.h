#pragma once
// The base of the seven landing interactions. The phases controller adds one listener to its own
// object when a phase ends and the animation waits; the listener reads the user's input, keeps a
// progress from 0 to 1, publishes it every frame for its panel, and reports success or failure
// exactly once. Every listener fails when its time limit runs out; after its report it ignores
// all input.
#include <functional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "experiences/mars_landing/AnimationPhaseConfig.h"

namespace Tenvar {

class AnimationPhasesController;

struct InteractionListenerUpdateArgs {
    float InteractionProgress = 0.0f;
};
struct HorizonSetupUpdateArgs {
    glm::vec2 CurrentPivotPosition{0.0f};
    float InteractionProgress = 0.0f;
};
struct FocusOnTransformUpdateArgs {
    glm::vec3 CurrentNoisedTransformPosition{0.0f};
    float InteractionProgress = 0.0f;
};
struct EngineSetupInteractionListenerUpdateArgs {
    float InteractionProgress = 0.0f;
    float ThrustProgress = 0.0f;
    glm::vec2 CurrentRange{0.0f};
};
/// One frame's update of a listener, as its kind sends it.
using InteractionUpdate = std::variant<InteractionListenerUpdateArgs, HorizonSetupUpdateArgs,
                                       FocusOnTransformUpdateArgs, EngineSetupInteractionListenerUpdateArgs>;

/// The progress any update carries.
[[nodiscard]] float ProgressOf(const InteractionUpdate& update) noexcept;

class InteractionListener : public Rv::Component {
public:
    using Callback = std::function<void()>;
    using UpdateHandler = std::function<void(const InteractionUpdate&)>;
    /// The time limit unless the phase overrides it.
    static constexpr float kDefaultTimeToFail = 10.0f;

    virtual void Initialize(AnimationPhasesController* controller, const AnimationPhaseConfig& config,
                            Callback onComplete, Callback onFailed, UpdateHandler onUpdate);
    virtual void Remove() {}

    /// Subscribes to the per-frame update; the connection ends with `lifetime`.
    Rv::Connection _onInteractionUpdate(UpdateHandler handler, const Rv::Object& lifetime) {
        return _onInteractionUpdateEvent.Subscribe(std::move(handler), lifetime);
    }

    [[nodiscard]] InteractionType Type() const noexcept { return _config._interactionType; }
    [[nodiscard]] const AnimationPhaseConfig& Config() const noexcept { return _config; }
    [[nodiscard]] AnimationPhasesController* Controller() const noexcept;
    /// Time left, 1 at the start down to 0 at the limit.
    [[nodiscard]] float TimeToFail() const noexcept { return _normalizedTimeToFail; }
    [[nodiscard]] float StartTimeToFail() const noexcept { return _startTimeToFail; }
    [[nodiscard]] float Progress() const noexcept { return _interactionProgress; }
    /// True once the listener reported; it ignores everything after.
    [[nodiscard]] bool HasReported() const noexcept { return _reported; }

    void StartFailCountdown();
    void StopFailCountdown();

    bool _logEnabled = false;

protected:
    virtual void InteractionComplete();
    virtual void InteractionFailed();
    virtual void Terminate() {}

    void SendUpdateEvent(const InteractionUpdate& args);
    void PlayInteractionBeginClip();
    void SetAnimatorsSpeed(float speed) const;
    /// The listener's own frame, after the countdown; not called once it reported.
    virtual void Tick() {}

    void Update() final;
    void OnDestroy() override;

    float _interactionProgress = 0.0f;
    float _normalizedTimeToFail = 1.0f;
    float _startTimeToFail = kDefaultTimeToFail;

private:
    void Report(bool success);

    Rv::Ref<AnimationPhasesController> _controller;
    AnimationPhaseConfig _config;
    Rv::Event<const InteractionUpdate&> _onInteractionUpdateEvent;
    Callback _onInteractionComplete;
    Callback _onInteractionFailed;
    Rv::Ref<MaterialHighlight> _materialHighlight;
    std::string _interactionBeginAudio;
    std::string _interactionCompleteAudio;
    Rv::AudioSourceHandle _interactionBeginAudiosource;
    bool _beginAudioStarted = false;
    bool _countdownRunning = false;
    float _countdownTime = 0.0f;
    bool _reported = false;
};

}  // namespace Tenvar
