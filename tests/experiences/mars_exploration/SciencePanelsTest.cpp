// The four science panels as their builders make them, shown the way the heads-up view shows
// them (on the mission's begin events): their texts in two languages, the "##" numbers, the
// waveform's reveal and caret, the photo's flash and preview, and the buttons that drive the
// sequences on.
#include <gtest/gtest.h>

#include <string>

#include "ar/helpers/AR360Image.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanel.h"
#include "experiences/mars_exploration/panels/PhotoCapturePanelBuilder.h"
#include "experiences/mars_exploration/panels/SciencePanels.h"
#include "experiences/mars_exploration/panels/SendingDataPanel.h"
#include "experiences/mars_exploration/panels/SendingDataPanelBuilder.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanel.h"
#include "experiences/mars_exploration/panels/SoundRecorderPanelBuilder.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanel.h"
#include "experiences/mars_exploration/panels/WeatherMeasurementPanelBuilder.h"
#include "experiences/mars_exploration/sequences/PhotoCaptureAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SendingDataAnimationSequence.h"
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"
#include "experiences/mars_exploration/sequences/WeatherMeasurementAnimationSequence.h"
#include "tests/experiences/mars_exploration/SequenceFixture.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar::Testing {
namespace {

// Checks the number formatting first, then each science panel against its animation sequence, once
// per language. A panel test builds its panel, subscribes Show to the mission's begin event, adds
// and starts a sequence, and lets 30 frames pass for the panel to appear. The subscription has to
// come before Start, or the event finds no listener. Buttons are pressed by raising their event,
// and the sequences answer through the fixture's completions count. The last panel test uses the
// host that does this wiring itself and hides the panels again.
TEST(WholeNumberFormatTest, RoundsHalfAwayFromZeroAndWritesNothingForZero) {
    struct Case {
        float value;
        const char* shown;
    };
    // The halves tell the rounding apart: rounding to even would turn 2.5 into 2, but 3 is
    // expected, and -3 for -2.5. Values that round to zero give an empty text, so there is no "0"
    // and no "-0". -62.6 °C is -62.6 * 1.8 + 32 = -80.68 °F, shown as -81.
    for (const Case& c : {Case{-62.6f, "-63"}, Case{ToFahrenheit(-62.6f), "-81"}, Case{0.4f, ""}, Case{-0.4f, ""},
                          Case{0.0f, ""}, Case{0.5f, "1"}, Case{-0.5f, "-1"}, Case{2.5f, "3"}, Case{-2.5f, "-3"},
                          Case{1234.49f, "1234"}, Case{9.5f, "10"}})
        EXPECT_EQ(FormatWholeNumber(c.value), c.shown) << c.value;
    // Filled beforehand to show that the old content is replaced and not appended to.
    std::string out = "left over";
    FormatValueText("{0} °C / {1} °F", "-63", "-81", out);
    EXPECT_EQ(out, "-63 °C / -81 °F");
    // The places are out of order and one value is empty: {1} becomes nothing, {0} becomes "a",
    // and {2} has no value.
    FormatValueText("{1}{0}{2}", "a", "", out);
    EXPECT_EQ(out, "a{2}") << "an unknown place stays as written";
}

class SciencePanelsTest : public SequenceFixture, public testing::WithParamInterface<SupportedLanguage> {
protected:
    // The language is set before a test adds its panels, so their texts are built in it.
    void SetUp() override { BuildScience(GetParam()); }

    /// The text on the object called `name` below `root`.
    static std::string TextOf(Rv::GameObject& root, const std::string& name) {
        // Tries the transform's own Find first and then the whole tree below it. A missing object
        // or one without a text gives "<no name>" with the name filled in, so a failed comparison
        // says what was not found.
        Rv::Transform* t = root.GetTransform().Find(name);
        if (!t) t = FindDeep(root.GetTransform(), name);
        const Rv::Text* text = t ? t->GetGameObject().GetComponent<Rv::Text>() : nullptr;
        return text ? text->text : "<no " + name + ">";
    }
    // Searches depth first in child order and returns the first match, so a name used twice finds
    // the earlier object. The starting transform itself is not compared.
    static Rv::Transform* FindDeep(Rv::Transform& at, const std::string& name) {
        for (int i = 0; i < at.ChildCount(); ++i) {
            Rv::Transform* c = at.GetChild(i);
            if (c->GetGameObject().Name() == name) return c;
            if (Rv::Transform* found = FindDeep(*c, name)) return found;
        }
        return nullptr;
    }
    // An inactive parent makes this false as well, and so does a name that is not in the tree.
    static bool Shows(Rv::GameObject& root, const std::string& name) {
        Rv::Transform* t = FindDeep(root.GetTransform(), name);
        return t && t->GetGameObject().ActiveInHierarchy();
    }
    // Runs the button's listeners directly, without pointer input, so it works on a hidden button
    // too.
    static void Press(const Rv::Ref<UIButton>& button) { button->onButtonPressed.Raise(); }
};

TEST_P(SciencePanelsTest, WeatherShowsLocalizedReadingsAndTurnsCalmWhenTheMeasurementSettles) {
    using Names = WeatherMeasurementPanelNames;
    WeatherMeasurementPanel& panel = AddWeatherMeasurementPanel(*canvasObject);
    explorer->OnWeatherMeasurementBegin.Subscribe(
        [&](WeatherMeasurementAnimationSequence* s) { panel.Show(s, nullptr, false); });
    Frame();
    auto& weather = AddSequence<WeatherMeasurementAnimationSequence>();
    // Constant curves make the readings independent of the moment they are sampled, so exact texts
    // can be compared.
    weather._temperatureOverTime = Rv::AnimationCurve::Constant(0.0f, 1.0f, -62.6f);
    // 0.4 rounds to zero, which is why the humidity text below is expected with an empty value.
    weather._relativeHumidityOverTime = Rv::AnimationCurve::Constant(0.0f, 1.0f, 0.4f);
    weather._windStrengthOverTime = Rv::AnimationCurve::Constant(0.0f, 1.0f, 12.6f);
    weather._pressureOverTime = Rv::AnimationCurve::Constant(0.0f, 1.0f, 700.49f);
    // -40 is the one temperature that is equal on both scales: -40 * 1.8 + 32 = -40. The calm
    // reading therefore shows the same number twice.
    weather._temperatureOverTimeLoop = Rv::AnimationCurve::Constant(0.0f, 1.0f, -40.0f);
    weather._windStrengthOverTimeLoop = Rv::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    const double started = Rv::Time::time();
    Start(weather);
    Frames(30);
    Rv::GameObject& go = panel.GetGameObject();
    ASSERT_TRUE(go.ActiveInHierarchy());
    EXPECT_EQ(panel.Sequence(), &weather);
    // Builds the expected text from the same localized format the panel uses, so the checks hold
    // in both languages.
    auto value = [](const char* key, const std::string& a, const std::string& b = "") {
        std::string out;
        FormatValueText(MarsExplorerMessage(key), a, b, out);
        return out;
    };
    EXPECT_EQ(TextOf(go, Names::TemperatureValue), value("TEMPERATURE_VALUE", "-63", "-81"));
    EXPECT_EQ(TextOf(go, Names::HumidityValue), value("RELATIVE_HUMIDITY_VALUE", ""));
    EXPECT_EQ(TextOf(go, Names::WindValue), value("WIND_SPEED_VALUE", "13"));
    EXPECT_EQ(TextOf(go, Names::PressureValue), value("PRESSURE_VALUE", "700"));
    // The comparisons above take their format from the same lookup on both sides, so a text
    // without places would still match. Finding the number itself rules that out.
    EXPECT_NE(TextOf(go, Names::TemperatureValue).find("-63"), std::string::npos) << "a real format was read";
    EXPECT_EQ(TextOf(go, std::string(Names::TemperatureValue) + "Header"), MarsExplorerMessage("TEMPERATURE"));
    EXPECT_EQ(TextOf(go, Names::Title), MarsExplorerMessage("WEATHER_TITLE"));
    EXPECT_EQ(TextOf(go, Names::Status), MarsExplorerMessage("DUST_DEVIL_READINGS"));
    EXPECT_TRUE(Shows(go, Names::Tip));
    EXPECT_FALSE(Shows(go, Names::ContinueButton));

    // The switch comes in the frame the readings pass the end of their curves.
    while (!weather.IsMeasurementComplete()) {
        // Checked in each frame until the end, so a switch that comes too early fails here.
        EXPECT_EQ(TextOf(go, Names::Status), MarsExplorerMessage("DUST_DEVIL_READINGS"));
        Frame();
    }
    // The rate is the share of the curves covered per second, so its inverse is the length of the
    // measurement. The 0.05 allows for a few frames.
    EXPECT_NEAR(Rv::Time::time() - started, 1.0 / WeatherMeasurementAnimationSequence::kMeasuringRate, 0.05);
    EXPECT_EQ(TextOf(go, Names::Status), MarsExplorerMessage("CALM_READINGS"));
    EXPECT_TRUE(Shows(go, Names::ContinueButton));
    EXPECT_FALSE(Shows(go, Names::Tip));
    // One more frame lets the panel write a reading taken from the loop curves.
    Frame();
    EXPECT_EQ(TextOf(go, Names::TemperatureValue), value("TEMPERATURE_VALUE", "-40", "-40")) << "the calm loop shows";
    Press(panel._continueButton);
    EXPECT_EQ(completions, 1);
    // The last argument skips the hiding animation, so the object is off as soon as the call
    // returns.
    panel.Hide(nullptr, true);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_P(SciencePanelsTest, TheWaveformIsUncoveredFromTheLeftWithTheCaretInStepWithTheSound) {
    using Names = SoundRecorderPanelNames;
    SoundRecorderPanel& panel = AddSoundRecorderPanel(*canvasObject);
    explorer->OnSoundRecordingBegin.Subscribe([&](SoundRecordingAnimationSequence* s) { panel.Show(s, nullptr, false); });
    Frame();
    auto& sound = AddSequence<SoundRecordingAnimationSequence>();
    sound._audioSource = recording;
    Start(sound);
    Frames(30);
    Rv::GameObject& go = panel.GetGameObject();
    const float w = panel._waveFormRoot->GetRect().width;
    ASSERT_GT(w, 0.0f);
    // The mask sits left by the part not yet recorded and the waveform inside it sits right by the
    // same amount. With a width of 400 and half recorded, that is -200 and 200: the bars stay in
    // place while the mask's edge uncovers them.
    EXPECT_EQ(panel._waveFormMask->AnchoredPosition().x, -w) << "nothing recorded yet";
    EXPECT_EQ(panel._waveForm->AnchoredPosition().x, w);
    EXPECT_FALSE(Shows(go, Names::Caret));
    EXPECT_FALSE(Shows(go, Names::ReplayPanel));
    EXPECT_FALSE(Shows(go, Names::RecordingMessage));
    EXPECT_EQ(TextOf(go, Names::TitleRecording), MarsExplorerMessage("SOUND_RECORDER_TITLE"));
    // The bars follow the recording's loudness, which grows towards its end.
    EXPECT_LT(panel._waveFormBars.front()->SizeDelta().y, panel._waveFormBars.back()->SizeDelta().y);

    panel.StartStopReplay();
    EXPECT_FALSE(recording->IsPlaying()) << "replay does nothing before the recording";
    // Before the recording is complete this must not finish the task, so completions stays 0
    // below.
    panel.Continue();
    EXPECT_FALSE(panel._continueButton->GetGameObject().ActiveSelf()) << "continue only hides its button";
    EXPECT_EQ(completions, 0);
    // Brings the button back, so that its being hidden at the end of the test is the work of the
    // last press.
    panel._continueButton->Show();

    Press(panel._startRecordingButton);
    EXPECT_FALSE(Shows(go, Names::RecordButton));
    EXPECT_FALSE(Shows(go, Names::TitleRecording));
    EXPECT_TRUE(Shows(go, Names::RecordingMessage));
    EXPECT_TRUE(Shows(go, Names::Caret));
    Seconds(kClipSeconds * 0.25f);
    const float n = sound.GetAudioSourceNormalizedTime();
    // Makes sure the sound is really advancing; at time 0 the position checks below would prove
    // little.
    ASSERT_GT(n, 0.2f);
    Frame();
    const float played = sound.GetAudioSourceNormalizedTime();
    // The panel's update ran before the mixer moved the sound on this frame: allow one frame.
    const float frame = 2.0f / 60.0f / kClipSeconds;
    EXPECT_NEAR(panel._carret->AnchoredPosition().x, played * w, frame * w + 0.01f);
    EXPECT_NEAR(panel._waveFormMask->AnchoredPosition().x, -(1.0f - played) * w, frame * w + 0.01f);
    EXPECT_FLOAT_EQ(panel._waveFormMask->AnchoredPosition().x, -panel._waveForm->AnchoredPosition().x)
        << "the waveform keeps its place on screen";
    EXPECT_EQ(panel._carret->AnchoredPosition().y, panel._waveFormMask->AnchoredPosition().y);

    // The remaining three quarters of the clip and 0.6 seconds more, for the end to be noticed and
    // the panels to change over.
    Seconds(kClipSeconds * 0.75f + 0.6f);
    EXPECT_TRUE(sound.IsRecordingComplete());
    // Compared exactly: at the end the positions must reach their final values, not just come
    // close.
    EXPECT_EQ(panel._waveFormMask->AnchoredPosition().x, 0.0f) << "the whole waveform shows";
    EXPECT_EQ(panel._waveForm->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(panel._carret->AnchoredPosition().x, w);
    EXPECT_FALSE(Shows(go, Names::RecordingPanel));
    EXPECT_TRUE(Shows(go, Names::ReplayPanel));
    EXPECT_EQ(TextOf(go, Names::Info), MarsExplorerMessage("SOUND_RECORDER_INFO"));
    EXPECT_EQ(TextOf(go, Names::Title), MarsExplorerMessage("SOUND_RECORDER_TITLE"));

    Press(panel._startReplayButton);
    EXPECT_TRUE(recording->IsPlaying());
    Seconds(kClipSeconds * 0.5f);
    EXPECT_NEAR(panel._carret->AnchoredPosition().x, 0.5f * w, 2.0f * frame * w) << "a replay runs the caret again";
    // A replay moves only the caret; the waveform stays fully uncovered.
    EXPECT_EQ(panel._waveFormMask->AnchoredPosition().x, 0.0f);
    // The same button that only hid itself before now completes the task, because a recording
    // exists.
    Press(panel._continueButton);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel._continueButton->GetGameObject().ActiveSelf());
}

TEST_P(SciencePanelsTest, TheCaptureFlashesHidesThePictureAndShowsThePreviewWhoseButtonContinues) {
    using Names = PhotoCapturePanelNames;
    PhotoCapturePanel& panel = AddPhotoCapturePanel(*canvasObject);
    explorer->OnPhotoCaptureBegin.Subscribe([&](PhotoCaptureAnimationSequence* s) { panel.Show(s, nullptr, false); });
    Rv::GameObject& sphere = Make("Photo360");
    Frame();
    auto& photo = AddSequence<PhotoCaptureAnimationSequence>();
    // The picture needs its sphere and the camera, so both are set while the component is being
    // added.
    photo._360Image = photo.GetGameObject().AddComponent<AR360Image>([&](AR360Image& a) {
        a._graphic = &sphere;
        a._arCam = mainCamera;
    });
    Frame();  // the picture starts hidden, as in a scene
    Start(photo);
    Frames(30);
    Rv::GameObject& go = panel.GetGameObject();
    EXPECT_TRUE(Shows(go, Names::CaptureButton));
    EXPECT_FALSE(Shows(go, Names::Preview));
    EXPECT_FALSE(Shows(go, Names::Flash));
    EXPECT_EQ(TextOf(go, Names::Title), MarsExplorerMessage("PANORAMA_TITLE"));
    EXPECT_EQ(TextOf(go, Names::Tip), MarsExplorerMessage("PANORAMA_INFO"));
    EXPECT_EQ(TextOf(go, Names::PreviewTip), MarsExplorerMessage("PANORAMA_INFO"));
    EXPECT_TRUE(photo._360Image->IsShown());

    // No frame passes between the press and the checks up to the flash's alpha, so the picture,
    // preview and flash must all change inside the press.
    Press(panel._captureButton);
    EXPECT_FALSE(photo._360Image->IsShown()) << "hidden in the step that shows the preview";
    EXPECT_TRUE(Shows(go, Names::Preview));
    EXPECT_TRUE(Shows(go, Names::Flash));
    EXPECT_FALSE(Shows(go, Names::CaptureButton));
    EXPECT_FALSE(Shows(go, Names::Title));
    const auto* flash = FindDeep(go.GetTransform(), Names::Flash)->GetGameObject().GetComponent<Rv::CanvasGroup>();
    EXPECT_NEAR(flash->alpha, 1.0f, 1e-4f) << "the flash starts white";
    // The flash fades through its alpha while its object stays active, so the alpha is what tells
    // that it is over.
    Seconds(1.2);
    EXPECT_TRUE(Shows(go, Names::Flash)) << "the flash object stays on";
    EXPECT_LT(flash->alpha, 0.01f);
    EXPECT_EQ(completions, 0);
    // The preview has a button of its own, found by name. Until it is pressed the capture alone
    // completes nothing.
    FindDeep(go.GetTransform(), Names::PreviewContinue)->GetGameObject().GetComponent<UIButton>()->onButtonPressed.Raise();
    EXPECT_EQ(completions, 1);
}

TEST_P(SciencePanelsTest, TheSendButtonStartsTheSendingOnceAndGoes) {
    SendingDataPanel& panel = AddSendingDataPanel(*canvasObject);
    explorer->OnSendingDataBegin.Subscribe([&](SendingDataAnimationSequence* s) { panel.Show(s, nullptr, false); });
    Frame();
    auto& data = AddSequence<SendingDataAnimationSequence>();
    Start(data);
    Frames(30);
    Rv::GameObject& go = panel.GetGameObject();
    ASSERT_TRUE(Shows(go, SendingDataPanelNames::SendButton));
    // On this panel the continue button is the one that sends.
    Press(panel._continueButton);
    EXPECT_FALSE(Shows(go, SendingDataPanelNames::SendButton));
    EXPECT_TRUE(data.IsSending());
    // A second call during the sending, made directly because the button is gone. It must not
    // start another sending, so one completion is expected after the 5.1 seconds.
    panel.Continue();
    Seconds(5.1);
    EXPECT_EQ(completions, 1);
}

TEST_P(SciencePanelsTest, TheViewsPanelsShowOnTheirTaskAndAllGoAtOnceWhenTheVehicleChangesOrTheMissionEnds) {
    SciencePanels& panels = AddSciencePanels(*canvasObject);
    Frame();  // the host finds the level on its first frame
    auto& weather = AddSequence<WeatherMeasurementAnimationSequence>();
    auto& data = AddSequence<SendingDataAnimationSequence>("Data");
    explorer->DisableAllMachines();  // as a task does before its sequence starts
    Start(weather);
    // Two sequences run at once, so the hiding below is checked on more than one panel.
    Start(data);
    Frames(30);
    EXPECT_TRUE(panels._weatherMeasurementPanel->IsVisible());
    EXPECT_EQ(panels._weatherMeasurementPanel->Sequence(), &weather);
    EXPECT_TRUE(panels._sendingDataPanel->IsVisible());
    EXPECT_FALSE(panels._photoCapturePanel->IsVisible());
    // A real change only because control was taken away above: the rover has control from the
    // start, and switching to the current type raises no event.
    explorer->ShitchToRover();
    EXPECT_FALSE(panels._weatherMeasurementPanel->GetGameObject().ActiveSelf()) << "gone in the same step";
    EXPECT_FALSE(panels._sendingDataPanel->GetGameObject().ActiveSelf());

    // Control is already NONE when the rover is destroyed below, so the failure brings no change
    // of vehicle and the panel has to go because the mission ended.
    explorer->DisableAllMachines();
    Start(data);
    Frames(30);
    ASSERT_TRUE(panels._sendingDataPanel->IsVisible());
    // More than the full health of 1, so a single hit ends the mission.
    rover->Damage(2.0f);  // the mission fails
    EXPECT_FALSE(panels._sendingDataPanel->GetGameObject().ActiveSelf());
}

// Runs each panel test in English and Polish. The language's enum name becomes the end of the test
// name, so a failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(Languages, SciencePanelsTest, testing::Values(SupportedLanguage::en, SupportedLanguage::pl),
                         [](const testing::TestParamInfo<SupportedLanguage>& p) {
                             return std::string(EnumName(p.param));
                         });

}  // namespace
}  // namespace Tenvar::Testing
