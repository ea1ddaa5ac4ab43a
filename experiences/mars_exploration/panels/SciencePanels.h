#pragma once
// The heads-up view's four science panels together: each shows when the mission begins its
// task, and all hide when the controlled vehicle changes (a task takes the vehicles before its
// panel shows, and gives them back after) or when the mission ends.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Rv {
class GameObject;
}

namespace Tenvar {

class PhotoCapturePanel;
class SendingDataPanel;
class SoundRecorderPanel;
class WeatherMeasurementPanel;

class SciencePanels final : public Rv::Component {
public:
    // Scene data.
    Rv::Ref<SoundRecorderPanel> _soundRecorderPanel;
    Rv::Ref<PhotoCapturePanel> _photoCapturePanel;
    Rv::Ref<WeatherMeasurementPanel> _weatherMeasurementPanel;
    Rv::Ref<SendingDataPanel> _sendingDataPanel;

    void HideAll();

protected:
    /// The level is there by the first frame; its events reach the panels from then on.
    void Start() override;

private:
    Rv::ScopedConnection _photoConnection;
    Rv::ScopedConnection _soundConnection;
    Rv::ScopedConnection _weatherConnection;
    Rv::ScopedConnection _sendingConnection;
    Rv::ScopedConnection _controlConnection;
    Rv::ScopedConnection _successConnection;
    Rv::ScopedConnection _failureConnection;
};

/// Builds the four panels (hidden) under `root`, a full-screen object of the heads-up view, and
/// their host on `root`.
SciencePanels& AddSciencePanels(Rv::GameObject& root);

}  // namespace Tenvar
