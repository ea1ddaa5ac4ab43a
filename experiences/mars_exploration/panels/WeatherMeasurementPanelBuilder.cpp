/*
 * Builds the weather task's panel: a sheet with title, status, four reading rows, and a tip and a
 * continue button at the bottom. A local helper makes the rows and returns their header and value
 * labels. These are handed to the WeatherMeasurementPanel component, which fills in the texts when
 * shown. The button is connected last, since its handler calls that component.
 */
#include "experiences/mars_exploration/panels/WeatherMeasurementPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "experiences/mars_exploration/panels/SciencePanelLayout.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {

WeatherMeasurementPanel& AddWeatherMeasurementPanel(Rv::GameObject& root) {
    using namespace SciencePanels;
    using Names = WeatherMeasurementPanelNames;
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& go = PanelRoot(Names::Panel, root);
    Rv::GameObject& sheet = Sheet("WeatherSheet", go, {1000.0f, 720.0f}, {0.0f, -310.0f});
    UIText& title = Label(Names::Title, sheet, {920.0f, 80.0f}, {0.0f, 300.0f}, 54.0f);
    UIText& status = Label(Names::Status, sheet, {920.0f, 60.0f}, {0.0f, 230.0f}, 38.0f, Rv::TextAnchor::MiddleCenter,
                           Redvale::Palette::kAccent);

    // One row a reading: its name on the left, its value on the right.
    struct Row {
        UIText* header;
        UIText* value;
    };
    // Header and value meet without overlapping: in the 920 wide row the header spans -440 to 40
    // and the value 40 to 440, leaving 20 at either side. The value label gets the plain name, so
    // a lookup by that name finds the number, not the row or header.
    auto row = [&](const char* name, float y) {
        Rv::GameObject& line = Widgets::Rect(std::string(name) + "Row", sheet, {920.0f, 72.0f}, {0.0f, y});
        RoundedFace(line, {1.0f, 1.0f, 1.0f, 0.06f});
        UIText& header = Label(std::string(name) + "Header", line, {480.0f, 72.0f}, {-200.0f, 0.0f}, 38.0f,
                               Rv::TextAnchor::MiddleLeft, kMutedColor);
        UIText& value = Label(name, line, {400.0f, 72.0f}, {240.0f, 0.0f}, 44.0f, Rv::TextAnchor::MiddleRight);
        return Row{&header, &value};
    };
    // The rows are 84 apart and 72 high, which leaves a gap of 12.
    const Row temperature = row(Names::TemperatureValue, 140.0f);
    const Row humidity = row(Names::HumidityValue, 56.0f);
    const Row wind = row(Names::WindValue, -28.0f);
    const Row pressure = row(Names::PressureValue, -112.0f);

    // Shares its centre with the continue button below. The panel never wants both: Show hides the
    // button and shows the tip, and settling does the reverse.
    UIText& tip = Label(Names::Tip, sheet, {920.0f, 150.0f}, {0.0f, -250.0f}, 34.0f, Rv::TextAnchor::MiddleCenter,
                        kMutedColor);
    UIButton& next = ActionButton(Names::ContinueButton, sheet, {460.0f, 130.0f}, {0.0f, -250.0f}, "CONTINUE");

    // Each row's header and value must go to the fields of the same reading, as the panel writes
    // them separately.
    auto* panel = go.AddComponent<WeatherMeasurementPanel>([&](WeatherMeasurementPanel& p) {
        p._titleText = &title;
        p._tipText = &tip;
        p._continueButton = &next;
        p._statusText = &status;
        p._temperatureHeaderText = temperature.header;
        p._temperatureText = temperature.value;
        p._relativeHumidityHeaderText = humidity.header;
        p._relativeHumidityText = humidity.value;
        p._windStrengthHeaderText = wind.header;
        p._windStrengthText = wind.value;
        p._pressureHeaderText = pressure.header;
        p._pressureText = pressure.value;
    });
    // The handler tests this Ref before use, so a press does nothing once the panel is gone.
    const Rv::Ref<WeatherMeasurementPanel> self(panel);
    next.onButtonPressed.Subscribe([self] { if (self) self->Continue(); }, *panel);
    return *panel;
}

}  // namespace Tenvar
