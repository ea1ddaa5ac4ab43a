/*
 * Builds the object tree of the sound task's panel, then adds the SoundRecorderPanel component and
 * hands it references to the parts. The sheet holds the waveform and two stretched groups, one for
 * recording and one for replay, which the component shows in turn. The waveform lies outside both
 * groups, so it stays when they change places. The buttons are connected last, since their
 * handlers call the finished component.
 */
#include "experiences/mars_exploration/panels/SoundRecorderPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/panels/SciencePanelLayout.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanel.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UiPalette.h"
#include "ui/widgets/UIText.h"
#include "ui/widgets/WidgetFactory.h"

namespace Tenvar {

SoundRecorderPanel& AddSoundRecorderPanel(Rv::GameObject& root) {
    using namespace SciencePanels;
    using Names = SoundRecorderPanelNames;
    // Root, mask and waveform share this size because UpdateWaveform shifts all of them by the
    // root's width; a differing mask width would uncover the wrong share.
    constexpr glm::vec2 kWaveSize{880.0f, 170.0f};
    Rv::Runtime::BuildScope scope;
    Rv::GameObject& go = PanelRoot(Names::Panel, root);
    Rv::GameObject& sheet = Sheet("SoundRecorderSheet", go, {1000.0f, 640.0f}, {0.0f, -350.0f});

    // The waveform: bars inside a mask that slides to uncover them, and the caret over them.
    Rv::GameObject& waveRoot = Widgets::Rect(Names::WaveFormRoot, sheet, kWaveSize, {0.0f, 90.0f});
    RoundedFace(waveRoot, {0.02f, 0.03f, 0.07f, 0.6f});
    Rv::GameObject& mask = Widgets::Rect(Names::WaveFormMask, waveRoot, kWaveSize, {0.0f, 0.0f});
    // Clips the waveform to the mask's rectangle, which is what hides the bars as the mask slides
    // left.
    mask.AddComponent<Rv::RectMask2D>();
    Rv::GameObject& wave = Widgets::Rect(Names::WaveForm, mask, kWaveSize, {0.0f, 0.0f});
    std::vector<Rv::Ref<Rv::RectTransform>> bars;
    // 880 / 64 gives a pitch of 13.75, of which a bar fills 60 percent (8.25) and the rest is the
    // gap. The half step in the position centres each bar in its slot, so bar 0 is at -433.125 and
    // bar 63 at +433.125.
    const float pitch = kWaveSize.x / static_cast<float>(kSoundWaveFormBars);
    for (int i = 0; i < kSoundWaveFormBars; ++i) {
        Rv::GameObject& bar = Widgets::Rect("SoundWaveFormBar" + std::to_string(i), wave, {pitch * 0.6f, 6.0f},
                                            {-kWaveSize.x * 0.5f + pitch * (static_cast<float>(i) + 0.5f), 0.0f});
        bar.AddComponent<Rv::Image>([](Rv::Image& im) {
            im.color = Redvale::Palette::kAccent;
            // The bars are decoration and must not catch presses.
            im.raycastTarget = false;
        });
        // Added left to right, the order in which ShapeWaveform matches bars to peaks.
        bars.emplace_back(&Rv::RectTransform::Of(bar));
    }
    // A child of the root, not of the mask, so it isn't clipped and can stand 24 units taller than
    // the waveform.
    Rv::GameObject& caret = Widgets::Rect(Names::Caret, waveRoot, {6.0f, kWaveSize.y + 24.0f}, {0.0f, 0.0f});
    // Anchored to the left edge, because UpdateWaveform gives its x as a distance from there: 0 at
    // the start, 880 at the end.
    Rv::RectTransform::Of(caret).SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    caret.AddComponent<Rv::Image>([](Rv::Image& im) {
        im.color = kTextColor;
        im.raycastTarget = false;
    });
    // Off until StartRecording; Update does nothing while it is inactive.
    caret.SetActive(false);

    // Before and while recording: the title and the record button (the message in its place).
    Rv::GameObject& recordingObject = Widgets::Stretched(Names::RecordingPanel, sheet);
    UIText& titleRecording = Label(Names::TitleRecording, recordingObject, {920.0f, 80.0f}, {0.0f, 250.0f}, 54.0f);
    UIButton& record = ActionButton(Names::RecordButton, recordingObject, {460.0f, 140.0f}, {0.0f, -190.0f}, "RECORD");
    // Has the same centre as the record button; StartRecording hides the one and shows the other.
    UIText& recordingMessage = Label(Names::RecordingMessage, recordingObject, {600.0f, 100.0f}, {0.0f, -190.0f}, 48.0f,
                                     Rv::TextAnchor::MiddleCenter, {0.95f, 0.42f, 0.32f, 1.0f});
    Widgets::Localize(recordingMessage.GetGameObject(), "RECORDING", true);
    // Lets the panel show and hide the title, button and message as one group.
    auto* recordingPanel = recordingObject.AddComponent<UIAnimatedElement>();

    // After it: what was recorded, replay and continue.
    Rv::GameObject& replayObject = Widgets::Stretched(Names::ReplayPanel, sheet);
    UIText& title = Label(Names::Title, replayObject, {920.0f, 80.0f}, {0.0f, 250.0f}, 54.0f);
    UIText& info = Label(Names::Info, replayObject, {920.0f, 110.0f}, {0.0f, -75.0f}, 34.0f,
                         Rv::TextAnchor::MiddleCenter, kMutedColor);
    UIButton& replay = ActionButton(Names::ReplayButton, replayObject, {420.0f, 130.0f}, {-230.0f, -225.0f}, "REPLAY");
    RoundedFace(replay.GetGameObject(), Redvale::Palette::kRaised, true);
    UIButton& next = ActionButton(Names::ContinueButton, replayObject, {420.0f, 130.0f}, {230.0f, -225.0f}, "CONTINUE");
    auto* replayPanel = replayObject.AddComponent<UIAnimatedElement>();
    // Stays off until OnRecordingComplete shows it in place of the recording group.
    replayObject.SetActive(false);

    // The local references used here were all made above, so the component gets its parts in one
    // go. The bar list is moved and must not be used afterwards.
    auto* panel = go.AddComponent<SoundRecorderPanel>([&](SoundRecorderPanel& p) {
        p._recordingPanel = recordingPanel;
        p._replayPanel = replayPanel;
        p._startRecordingButton = &record;
        p._startReplayButton = &replay;
        p._continueButton = &next;
        p._waveFormRoot = &Rv::RectTransform::Of(waveRoot);
        p._waveForm = &Rv::RectTransform::Of(wave);
        p._waveFormMask = &Rv::RectTransform::Of(mask);
        p._carret = &Rv::RectTransform::Of(caret);
        p._infoTitleRecording = &titleRecording;
        p._infoTitle = &title;
        p._infoMessage = &info;
        p._recordingMessage = &recordingMessage;
        p._waveFormBars = std::move(bars);
    });
    // The handlers hold a Ref and test it, so a press after the panel is gone does nothing.
    const Rv::Ref<SoundRecorderPanel> self(panel);
    record.onButtonPressed.Subscribe([self] { if (self) self->StartRecording(); }, *panel);
    replay.onButtonPressed.Subscribe([self] { if (self) self->StartStopReplay(); }, *panel);
    next.onButtonPressed.Subscribe([self] { if (self) self->Continue(); }, *panel);
    return *panel;
}

}  // namespace Tenvar
