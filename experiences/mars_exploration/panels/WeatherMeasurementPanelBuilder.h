#pragma once
// Builds the weather task's panel (hidden) under a full-screen object of the heads-up view.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class WeatherMeasurementPanel;

/// Names scripts and tests find the panel's parts by.
struct WeatherMeasurementPanelNames {
    static constexpr const char* Panel = "WeatherMeasurementPanel";
    static constexpr const char* Title = "WeatherTitle";
    static constexpr const char* Tip = "WeatherTip";
    static constexpr const char* Status = "WeatherStatus";
    static constexpr const char* ContinueButton = "WeatherContinueButton";
    static constexpr const char* TemperatureValue = "WeatherTemperatureValue";
    static constexpr const char* HumidityValue = "WeatherHumidityValue";
    static constexpr const char* WindValue = "WeatherWindValue";
    static constexpr const char* PressureValue = "WeatherPressureValue";
};

WeatherMeasurementPanel& AddWeatherMeasurementPanel(Rv::GameObject& root);

}  // namespace Tenvar
