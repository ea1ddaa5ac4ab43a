/*
 * Builds the four science panels and ties them to the current level's events. AddSciencePanels
 * creates the panels and then their host, and the host's Start subscribes: a task's begin event
 * shows the matching panel with the sequence it carries, while a change of control, a success or a
 * failure hides all four.
 */
#include "experiences/mars_exploration/panels/SciencePanels.h"

#include "engine/core/GameObject.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanel.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanelBuilder.h"
#include "experiences/mars_exploration/panels/SendingDataPanel.h"
#include "experiences/mars_exploration/panels/SendingDataPanelBuilder.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanel.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanelBuilder.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanelBuilder.h"

namespace Tenvar {
namespace {

// One template serves the four panels, deducing the panel and sequence types from the Ref and the
// event. The handler looks the panel up when the event fires, so a missing panel is skipped. The
// caller keeps the returned connection in a field of the host.
template <class Panel, class Sequence>
Rv::ScopedConnection ShowOn(Rv::Event<Sequence*>& begin, const Rv::Ref<Panel>& panel, const Rv::Component& owner) {
    return begin.Subscribe(
        [panel](Sequence* sequence) {
            if (Panel* p = panel.Get()) p->Show(sequence, nullptr, false);
        },
        owner);
}

}  // namespace

void SciencePanels::Start() {
    ARMarsExplorerLevelController* level = ARMarsExplorerLevelController::Current();
    // Without a current level nothing gets subscribed, and the begin events would then show no
    // panels, so the level must exist before Start runs.
    if (!level) return;
    _photoConnection = ShowOn(level->OnPhotoCaptureBegin, _photoCapturePanel, *this);
    _soundConnection = ShowOn(level->OnSoundRecordingBegin, _soundRecorderPanel, *this);
    _weatherConnection = ShowOn(level->OnWeatherMeasurementBegin, _weatherMeasurementPanel, *this);
    _sendingConnection = ShowOn(level->OnSendingDataBegin, _sendingDataPanel, *this);
    _controlConnection = level->OnControlTypeChange.Subscribe([this](ARMarsExplorerLevelController::ControlType) { HideAll(); }, *this);
    _successConnection = level->OnGameSuccess.Subscribe([this] { HideAll(); }, *this);
    _failureConnection = level->OnGameFailed.Subscribe([this] { HideAll(); }, *this);
}

void SciencePanels::HideAll() {
    // At once: a panel fading out over the vehicle's stick would catch the first touch on it.
    if (auto* p = _soundRecorderPanel.Get()) p->Hide(nullptr, true);
    if (auto* p = _photoCapturePanel.Get()) p->Hide(nullptr, true);
    if (auto* p = _weatherMeasurementPanel.Get()) p->Hide(nullptr, true);
    if (auto* p = _sendingDataPanel.Get()) p->Hide(nullptr, true);
}

SciencePanels& AddSciencePanels(Rv::GameObject& root) {
    SoundRecorderPanel& sound = AddSoundRecorderPanel(root);
    PhotoCapturePanel& photo = AddPhotoCapturePanel(root);
    WeatherMeasurementPanel& weather = AddWeatherMeasurementPanel(root);
    SendingDataPanel& sending = AddSendingDataPanel(root);
    // The host is added last because its fields point at the four panels, which the initialiser
    // captures by reference.
    return *root.AddComponent<SciencePanels>([&](SciencePanels& s) {
        s._soundRecorderPanel = &sound;
        s._photoCapturePanel = &photo;
        s._weatherMeasurementPanel = &weather;
        s._sendingDataPanel = &sending;
    });
}

}  // namespace Tenvar
