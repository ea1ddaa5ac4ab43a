/*
 * Shows a measurement sequence's weather as rounded, localized texts. Show takes the sequence,
 * subscribes to its settling event and loads the value formats; while the panel is displayed,
 * Update reads the current weather and passes each reading to SetReading. A text is rewritten when
 * its rounded numbers change. When the readings settle, the status turns calm and the continue
 * button replaces the tip. Hide ends both the subscription and the updates.
 */
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

/// Writes the "##" form of a whole number into `buffer`; the characters written.
std::string_view WholeNumber(long rounded, std::array<char, 24>& buffer) {
    // Both 0.4 and -0.4 round to 0 and so give an empty text. Otherwise the result points into the
    // caller's buffer and is valid only as long as that is; 24 characters are enough for a 64-bit
    // number with its sign.
    if (rounded == 0) return {};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded);
    return ec == std::errc() ? std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())) : std::string_view();
}

/// Half away from zero, as the numeric format rounds (std::lround does so).
long Round(float v) { return std::isfinite(v) ? std::lround(v) : 0; }

// Leaves visibility alone and skips an unset reference.
void SetText(const Rv::Ref<UIText>& ref, const std::string& text) {
    if (UIText* t = ref.Get()) t->SetText(text);
}

}  // namespace

// Returns an owning copy, since the view would point into the local buffer: -2.5 gives "-3".
std::string FormatWholeNumber(float value) {
    std::array<char, 24> buffer{};
    return std::string(WholeNumber(Round(value), buffer));
}

// Works in one pass, so braces inside an argument are not replaced again: "{0} / {1}" with "20"
// and "68" gives "20 / 68". An incomplete "{0" at the end is copied as it stands. `out` is cleared
// first, so neither the format nor the arguments may point into it.
void FormatValueText(std::string_view format, std::string_view arg0, std::string_view arg1, std::string& out) {
    out.clear();
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out.append(arg0);
            i += 3;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out.append(arg1);
            i += 3;
        } else {
            out.push_back(format[i++]);
        }
    }
}

void WeatherMeasurementPanel::Show(WeatherMeasurementAnimationSequence* sequence, Action completeCallback,
                                   bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    _sequence = sequence;
    // Needed for a null sequence too, where no new subscription takes the old one's place.
    _weatherCompleteConnection.Disconnect();
    if (sequence)
        _weatherCompleteConnection =
            sequence->OnWaitingForWeatherComplete.Subscribe([this] { OnWaitingForWeatherComplete(); }, *this);
    if (UIButton* b = _continueButton.Get()) b->Hide();
    SetText(_statusText, MarsExplorerMessage("DUST_DEVIL_READINGS"));
    SetText(_temperatureHeaderText, MarsExplorerMessage("TEMPERATURE"));
    SetText(_relativeHumidityHeaderText, MarsExplorerMessage("RELATIVE_HUMIDITY"));
    SetText(_windStrengthHeaderText, MarsExplorerMessage("WIND_SPEED"));
    SetText(_pressureHeaderText, MarsExplorerMessage("PRESSURE"));
    // The formats must be loaded before UpdateTexts below, which builds the value texts from them.
    _temperatureValueString = MarsExplorerMessage("TEMPERATURE_VALUE");
    _windStrengthValueString = MarsExplorerMessage("WIND_SPEED_VALUE");
    _relativeHumidityValueString = MarsExplorerMessage("RELATIVE_HUMIDITY_VALUE");
    _pressureValueString = MarsExplorerMessage("PRESSURE_VALUE");
    _displaying = true;
    // Forces all four texts to be written again, as the formats may differ even when the numbers
    // don't.
    _shownValid = false;
    UpdateTexts();
    SetText(_titleText, MarsExplorerMessage("WEATHER_TITLE"));
    // Shown again because settling hid it in an earlier run.
    if (UIText* tip = _tipText.Get()) {
        tip->SetText(MarsExplorerMessage("WEATHER_INFO"));
        tip->Show();
    }
    // Shown after the readings settled: it is calm already.
    if (sequence && sequence->IsMeasurementComplete()) OnWaitingForWeatherComplete();
}

// The subscription goes first, so a late settling event can't change a panel that is being hidden.
void WeatherMeasurementPanel::Hide(Action completeCallback, bool skipAnimation) {
    _weatherCompleteConnection.Disconnect();
    _displaying = false;
    UIAnimatedElement::Hide(std::move(completeCallback), skipAnimation);
}

// Reached from the event, or directly from Show when the measurement is already complete.
// Disconnecting makes the event count once for each Show.
void WeatherMeasurementPanel::OnWaitingForWeatherComplete() {
    _weatherCompleteConnection.Disconnect();
    SetText(_statusText, MarsExplorerMessage("CALM_READINGS"));
    if (UIButton* b = _continueButton.Get()) b->Show();
    if (UIText* tip = _tipText.Get()) tip->Hide();
}

void WeatherMeasurementPanel::Continue() {
    if (WeatherMeasurementAnimationSequence* sequence = _sequence.Get()) sequence->Continue();
}

void WeatherMeasurementPanel::Update() {
    if (_displaying) UpdateTexts();
}

void WeatherMeasurementPanel::UpdateTexts() {
    // Without a sequence the last weather read stays on display.
    if (const WeatherMeasurementAnimationSequence* sequence = _sequence.Get()) _currentWeather = sequence->CurrentWeather();
    // Temperature alone has a second number, so 20 degrees gives 20 and 68. The other readings
    // pass 0, which is written as an empty text.
    SetReading(TEMPERATURE, _currentWeather.temperature, ToFahrenheit(_currentWeather.temperature));
    SetReading(HUMIDITY, _currentWeather.relativeHumidity, 0.0f);
    SetReading(WIND, _currentWeather.windStrength, 0.0f);
    SetReading(PRESSURE, _currentWeather.pressure, 0.0f);
    _shownValid = true;
}

void WeatherMeasurementPanel::SetReading(Reading r, float value, float second) {
    const long first = Round(value);
    const long other = Round(second);
    // Comparing whole numbers avoids rewriting a text for changes nobody sees. Both must match:
    // going from 20.1 to 20.4 degrees leaves 20 as it is but takes the Fahrenheit value from 68 to
    // 69.
    if (_shownValid && _shown[r] == first && _shownSecond[r] == other) return;
    _shown[r] = first;
    _shownSecond[r] = other;
    // This array and the next are indexed by Reading, so their order must follow the enum.
    const std::array<const Rv::Ref<UIText>*, kReadings> texts{&_temperatureText, &_relativeHumidityText,
                                                              &_windStrengthText, &_pressureText};
    const std::array<const std::string*, kReadings> formats{&_temperatureValueString, &_relativeHumidityValueString,
                                                            &_windStrengthValueString, &_pressureValueString};
    // Two buffers, because both numbers are in use at once while the text is put together.
    std::array<char, 24> a{};
    std::array<char, 24> b{};
    FormatValueText(*formats[r], WholeNumber(first, a), WholeNumber(other, b), _scratch);
    SetText(*texts[r], _scratch);
}

}  // namespace Tenvar
