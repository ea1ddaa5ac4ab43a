#pragma once
// The weather task: five readings follow their curves for 1 / 0.075 (about 13.3) seconds while a
// dust devil passes, then the temperature and the wind loop gently (calm weather) for as long as
// the component stays on; the task completes when the user continues.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"
#include "experiences/mars_exploration/sequences/WeatherData.h"

namespace Rv {
class GameObject;
}

namespace Tenvar {

class WeatherMeasurementAnimationSequence final : public AnimationSequence {
public:
    /// The measurement runs through its curves at this rate (per second of scaled time).
    static constexpr float kMeasuringRate = 0.075f;
    /// The calm loop's rate: a cycle of about 14.3 s.
    static constexpr float kLoopRate = 0.07f;

    Rv::Event<> OnWaitingForWeatherComplete;

    // Scene data: the readings over the measurement's 0..1, and the two calm loops over 0..1.
    Rv::AnimationCurve _temperatureOverTime;
    Rv::AnimationCurve _relativeHumidityOverTime;
    Rv::AnimationCurve _windStrengthOverTime;
    Rv::AnimationCurve _pressureOverTime;
    Rv::AnimationCurve _dustValueOverTime;
    Rv::AnimationCurve _temperatureOverTimeLoop;
    Rv::AnimationCurve _windStrengthOverTimeLoop;
    Rv::Ref<Rv::GameObject> _goToActivate;  ///< optional: on while the dust devil passes

    [[nodiscard]] const WeatherData& CurrentWeather() const noexcept { return _currentWeather; }
    /// The readings have passed the end of their curves (the calm loop runs).
    [[nodiscard]] bool IsMeasurementComplete() const noexcept { return _measurementComplete; }

    void StartAnimation(Callback onComplete) override;
    void Continue();

private:
    static Rv::Routine MeasuringRoutine(Rv::Ref<WeatherMeasurementAnimationSequence> self);

    WeatherData _currentWeather;
    bool _measurementComplete = false;
    Rv::RoutineHandle _measuringRoutine;
};

}  // namespace Tenvar
