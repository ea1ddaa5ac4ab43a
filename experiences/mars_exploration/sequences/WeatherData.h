#pragma once
// One set of weather readings, in the units of the localized value texts.
namespace Tenvar {

struct WeatherData {
    float temperature = 0.0f;  ///< degrees Celsius
    float relativeHumidity = 0.0f;
    float windStrength = 0.0f;
    float pressure = 0.0f;
    float dust = 0.0f;
};

}  // namespace Tenvar
