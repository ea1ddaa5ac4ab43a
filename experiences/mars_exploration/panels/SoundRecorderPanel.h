#pragma once
// The sound task's panel: a record button over the waveform; while the recording (and later a
// replay) plays, the waveform is uncovered from the left and a caret runs along it in step with
// the sound; afterwards the replay panel offers replay and continue.
#include <vector>

#include "engine/core/Object.h"
#include "ui/views/UIAnimatedElement.h"

namespace Rv {
class AudioClip;
class RectTransform;
}  // namespace Rv
class UIButton;
class UIText;

namespace Tenvar {

class SoundRecordingAnimationSequence;

class SoundRecorderPanel final : public UIAnimatedElement {
public:
    // Scene data.
    Rv::Ref<UIAnimatedElement> _recordingPanel;
    Rv::Ref<UIAnimatedElement> _replayPanel;
    Rv::Ref<UIButton> _startRecordingButton;
    Rv::Ref<UIButton> _startReplayButton;
    Rv::Ref<UIButton> _continueButton;
    Rv::Ref<Rv::RectTransform> _waveFormRoot;
    Rv::Ref<Rv::RectTransform> _waveForm;
    Rv::Ref<Rv::RectTransform> _waveFormMask;
    Rv::Ref<Rv::RectTransform> _carret;
    float _waveformNormalizedTime = 0.0f;  ///< not used
    Rv::Ref<UIText> _infoTitleRecording;
    Rv::Ref<UIText> _infoTitle;
    Rv::Ref<UIText> _infoMessage;
    Rv::Ref<UIText> _recordingMessage;
    /// The waveform's bars, left to right; their heights follow the recording's loudness.
    std::vector<Rv::Ref<Rv::RectTransform>> _waveFormBars;
    float _waveFormBarMinHeight = 6.0f;

    using UIAnimatedElement::Hide;
    using UIAnimatedElement::Show;
    void Show(SoundRecordingAnimationSequence* sequence, Action completeCallback, bool skipAnimation);
    void Show(Action completeCallback, bool skipAnimation) override {
        Show(nullptr, std::move(completeCallback), skipAnimation);
    }
    void StartRecording();
    void StartStopReplay();
    void Continue();
    /// Places the mask, the waveform and the caret for `v` (1: nothing played yet, 0: all).
    void UpdateWaveform(float v);

    [[nodiscard]] SoundRecordingAnimationSequence* Sequence() const noexcept { return _sequence.Get(); }

protected:
    void Update() override;

private:
    void OnRecordingComplete();
    void ShapeWaveform(const Rv::AudioClip* clip);

    Rv::Ref<SoundRecordingAnimationSequence> _sequence;
};

/// The peak level (0..1) of each of `columns` equal slices of `clip`, left to right.
[[nodiscard]] std::vector<float> WaveformPeaks(const Rv::AudioClip& clip, int columns);

}  // namespace Tenvar
