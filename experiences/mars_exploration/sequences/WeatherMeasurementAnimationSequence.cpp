/*
 * Produces changing weather readings from curves, first as a timed measurement and then as an
 * endless calm loop. StartAnimation zeroes the readings, informs the level and starts the routine
 * that writes _currentWeather each frame. The end of the measurement is signalled by a flag and an
 * event, but the task itself completes only through Continue.
 */
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"

namespace Tenvar {

void WeatherMeasurementAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    _currentWeather = WeatherData{};
    _measurementComplete = false;
    StopRoutine(_measuringRoutine);
    if (ARMarsExplorerLevelController* level = Level()) level->WeatherMeasurementBegin(this);
    _measuringRoutine = StartRoutine(MeasuringRoutine(Rv::Ref<WeatherMeasurementAnimationSequence>(this)));
}

Rv::Routine WeatherMeasurementAnimationSequence::MeasuringRoutine(Rv::Ref<WeatherMeasurementAnimationSequence> self) {
    WeatherMeasurementAnimationSequence& s = *self;  // the routine ends with its owner
    // Releases any look target the mast still holds before the measurement begins.
    if (RoverCameraDevice* mast = MastOf(s.Rover())) mast->DisableLookAtPosition();
    if (Rv::GameObject* go = s._goToActivate.Get()) go->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        WeatherData& w = s._currentWeather;
        // The curves are sampled before t advances, so they are read from 0 to just below 1. A
        // 0.02 s frame moves t by 0.0015.
        w.temperature = s._temperatureOverTime.Evaluate(t);
        w.relativeHumidity = s._relativeHumidityOverTime.Evaluate(t);
        w.windStrength = s._windStrengthOverTime.Evaluate(t);
        w.pressure = s._pressureOverTime.Evaluate(t);
        w.dust = s._dustValueOverTime.Evaluate(t);
        t += Rv::Time::DeltaTime() * kMeasuringRate;
        // The last step overshoots 1 by a fraction of a frame; the task reads at most 1.
        s._interactionProgress = std::min(t, 1.0f);
        co_await Rv::WaitForNextFrame{};
    }
    // Set before the event is raised, so its handlers already see IsMeasurementComplete as true.
    s._measurementComplete = true;
    s.OnWaitingForWeatherComplete.Raise();
    t = 0.0f;
    // The progress returns to 0 and stays there: the calm loop moves only the readings.
    s._interactionProgress = 0.0f;
    if (Rv::GameObject* go = s._goToActivate.Get()) go->SetActive(false);
    // Calm weather: two readings loop, the others keep their last values.
    while (s.IsActiveAndEnabled()) {
        s._currentWeather.temperature = s._temperatureOverTimeLoop.Evaluate(t);
        s._currentWeather.windStrength = s._windStrengthOverTimeLoop.Evaluate(t);
        // Wraps instead of clamping: 0.9993 + 0.0014 continues at 0.0007. The loop curves should
        // therefore end on the value they start with, or the readings jump.
        t = Rv::Repeat(t + Rv::Time::DeltaTime() * kLoopRate, 1.0f);
        co_await Rv::WaitForNextFrame{};
    }
}

// Does not stop the routine itself; the calm loop runs until the component goes off or
// StartAnimation replaces it.
void WeatherMeasurementAnimationSequence::Continue() { SetAnimationComplete(); }

}  // namespace Tenvar
