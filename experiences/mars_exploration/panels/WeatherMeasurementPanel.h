#pragma once
// The weather task's panel: the readings as localized value texts, updated as they change; the
// status says "dust devil" until the measurement settles, then "calm" with a continue button.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "experiences/mars_exploration/sequences/WeatherData.h"
#include "ui/views/UIAnimatedElement.h"

class UIButton;
class UIText;

namespace Tenvar {

class WeatherMeasurementAnimationSequence;

/// A number as the custom format "##" writes it: rounded half away from zero to a whole number,
/// and empty when that is 0.
[[nodiscard]] std::string FormatWholeNumber(float value);
/// `format` with "{0}" and "{1}" replaced by `arg0` and `arg1`, written into `out` (whose
/// storage is reused).
void FormatValueText(std::string_view format, std::string_view arg0, std::string_view arg1, std::string& out);
/// The temperature in degrees Fahrenheit.
[[nodiscard]] constexpr float ToFahrenheit(float celsius) noexcept { return celsius * 1.8f + 32.0f; }

class WeatherMeasurementPanel final : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<UIText> _titleText;
    Rv::Ref<UIText> _tipText;
    Rv::Ref<UIButton> _continueButton;
    Rv::Ref<UIText> _statusText;
    Rv::Ref<UIText> _temperatureHeaderText;
    Rv::Ref<UIText> _temperatureText;
    Rv::Ref<UIText> _relativeHumidityHeaderText;
    Rv::Ref<UIText> _relativeHumidityText;
    Rv::Ref<UIText> _windStrengthHeaderText;
    Rv::Ref<UIText> _windStrengthText;
    Rv::Ref<UIText> _pressureHeaderText;
    Rv::Ref<UIText> _pressureText;
    Rv::Ref<UIText> _dustHeaderText;  ///< not filled
    Rv::Ref<UIText> _dustText;        ///< not filled

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    void Show(WeatherMeasurementAnimationSequence* sequence, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override {
        Show(nullptr, std::move(completeCallback), skipAnimation);
    }
    void Hide(Action completeCallback, bool skipAnimation) override;
    void Continue();

    [[nodiscard]] WeatherMeasurementAnimationSequence* Sequence() const noexcept { return _sequence.Get(); }
    [[nodiscard]] const WeatherData& CurrentWeather() const noexcept { return _currentWeather; }

protected:
    void Update() override;

private:
    enum Reading : size_t { TEMPERATURE, HUMIDITY, WIND, PRESSURE, kReadings };

    void OnWaitingForWeatherComplete();
    void UpdateTexts();
    void SetReading(Reading r, float value, float second);

    Rv::Ref<WeatherMeasurementAnimationSequence> _sequence;
    WeatherData _currentWeather;
    std::string _temperatureValueString;
    std::string _windStrengthValueString;
    std::string _relativeHumidityValueString;
    std::string _pressureValueString;
    std::string _dustValueString;  ///< not filled
    bool _displaying = false;
    Rv::ScopedConnection _weatherCompleteConnection;
    // What each value text shows, as whole numbers, so a text is rebuilt only when it changes.
    std::array<long, kReadings> _shown{};
    std::array<long, kReadings> _shownSecond{};
    bool _shownValid = false;
    std::string _scratch;
};

}  // namespace Tenvar
