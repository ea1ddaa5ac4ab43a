/*
 * Drives the sound task's panel from the recording sequence handed to Show, which the panel polls
 * for its playback position. Show sizes the bars from the sequence's clip and covers them,
 * StartRecording swaps the button for a message and turns the caret on, and the sequence's
 * callback swaps the recording part for the replay part. From then on Update turns the position
 * into a cover amount for UpdateWaveform. The caret's active state is the switch for that polling.
 */
#include "experiences/mars_exploration/panels/SoundRecorderPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "experiences/mars_exploration/ExplorerTypes.h"
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

// Shows the text as well as setting it, because StartRecording hides the recording title and the
// next Show has to bring it back.
void ShowText(const Rv::Ref<UIText>& ref, const std::string& text) {
    if (UIText* t = ref.Get()) {
        t->SetText(text);
        t->Show();
    }
}

}  // namespace

// A count of zero or less gives an empty list, and a clip without frames gives all zeros. The peak
// is taken over all channels of a slice.
std::vector<float> WaveformPeaks(const Rv::AudioClip& clip, int columns) {
    std::vector<float> peaks(static_cast<size_t>(std::max(columns, 0)), 0.0f);
    const int64_t frames = clip.Samples();
    if (peaks.empty() || frames <= 0) return peaks;
    for (size_t c = 0; c < peaks.size(); ++c) {
        // Multiplying before dividing makes the slices meet without gaps or overlap: 10 frames in
        // 4 columns give 0-2, 2-5, 5-7 and 7-10, ends excluded. With fewer frames than columns
        // some slices are empty and stay 0.
        const int64_t from = frames * static_cast<int64_t>(c) / static_cast<int64_t>(peaks.size());
        const int64_t to = frames * static_cast<int64_t>(c + 1) / static_cast<int64_t>(peaks.size());
        float peak = 0.0f;
        for (int64_t f = from; f < to; ++f)
            for (int ch = 0; ch < clip.Channels(); ++ch) peak = std::max(peak, std::abs(clip.Sample(f, ch)));
        peaks[c] = std::min(peak, 1.0f);
    }
    return peaks;
}

void SoundRecorderPanel::Show(SoundRecordingAnimationSequence* sequence, Action completeCallback, bool skipAnimation) {
    UIAnimatedElement::Show(std::move(completeCallback), skipAnimation);
    // Set before UpdateWaveform below, which asks the stored sequence whether its recording is
    // complete.
    _sequence = sequence;
    if (UIAnimatedElement* replay = _replayPanel.Get()) replay->Hide(nullptr, true);
    if (UIButton* b = _startRecordingButton.Get()) b->Show();
    if (UIText* t = _recordingMessage.Get()) t->Hide();
    // An inactive caret makes Update return early, so the waveform stays as placed here until
    // StartRecording.
    if (Rv::RectTransform* caret = _carret.Get()) caret->GetGameObject().SetActive(false);
    if (UIAnimatedElement* recording = _recordingPanel.Get()) recording->Show();
    const Rv::AudioSource* source = sequence ? sequence->_audioSource.Get() : nullptr;
    ShapeWaveform(source ? source->clip.get() : nullptr);
    UpdateWaveform(1.0f);
    ShowText(_infoTitleRecording, MarsExplorerMessage("SOUND_RECORDER_TITLE"));
}

void SoundRecorderPanel::ShapeWaveform(const Rv::AudioClip* clip) {
    // max_element on an empty list would return the end, which must not be dereferenced.
    if (_waveFormBars.empty()) return;
    std::vector<float> peaks = clip ? WaveformPeaks(*clip, static_cast<int>(_waveFormBars.size()))
                                    : std::vector<float>(_waveFormBars.size(), 0.0f);
    // Bars are scaled to the loudest slice, so a quiet recording still fills the height: peaks
    // 0.25 and 0.5 in a height of 170 give 85 and 170. The floor of 1e-4 avoids dividing by zero
    // for silence or a null clip, where the bars fall back to the minimum height.
    const float top = std::max(1e-4f, *std::max_element(peaks.begin(), peaks.end()));
    const Rv::RectTransform* root = _waveForm.Get();
    const float height = root ? root->GetRect().height : 0.0f;
    for (size_t i = 0; i < _waveFormBars.size(); ++i)
        if (Rv::RectTransform* bar = _waveFormBars[i].Get()) {
            const glm::vec2 size = bar->SizeDelta();
            bar->SetSizeDelta({size.x, std::max(_waveFormBarMinHeight, height * peaks[i] / top)});
        }
}

// Does nothing without a sequence, during a recording or after a finished one, so a repeated press
// can't start a second.
void SoundRecorderPanel::StartRecording() {
    SoundRecordingAnimationSequence* sequence = _sequence.Get();
    if (!sequence || sequence->IsRecording() || sequence->IsRecordingComplete()) return;
    // The callback goes through a checked Ref rather than a bare `this`, as it runs later, when
    // the panel may be gone.
    const Rv::Ref<SoundRecorderPanel> self(this);
    sequence->StartRecording([self] {
        if (SoundRecorderPanel* p = self.Get()) p->OnRecordingComplete();
    });
    if (UIButton* b = _startRecordingButton.Get()) b->Hide();
    if (UIText* t = _infoTitleRecording.Get()) t->Hide();
    if (UIText* t = _recordingMessage.Get()) t->Show();
    if (Rv::RectTransform* caret = _carret.Get()) caret->GetGameObject().SetActive(true);
}

// Leaves the caret active, so Update goes on following the sound during a replay.
void SoundRecorderPanel::OnRecordingComplete() {
    if (UIAnimatedElement* recording = _recordingPanel.Get()) recording->Hide();
    if (UIAnimatedElement* replay = _replayPanel.Get()) replay->Show();
    ShowText(_infoMessage, MarsExplorerMessage("SOUND_RECORDER_INFO"));
    ShowText(_infoTitle, MarsExplorerMessage("SOUND_RECORDER_TITLE"));
}

// The panel keeps no playing state of its own: a press is passed on as StartReplay, and the caret
// follows through Update.
void SoundRecorderPanel::StartStopReplay() {
    if (SoundRecordingAnimationSequence* sequence = _sequence.Get()) sequence->StartReplay();
}

void SoundRecorderPanel::Continue() {
    if (SoundRecordingAnimationSequence* sequence = _sequence.Get()) sequence->Continue();
    if (UIButton* b = _continueButton.Get()) b->Hide();
}

void SoundRecorderPanel::Update() {
    const Rv::RectTransform* caret = _carret.Get();
    const SoundRecordingAnimationSequence* sequence = _sequence.Get();
    if (!caret || !sequence || !caret->GetGameObject().ActiveInHierarchy()) return;
    const float n = sequence->GetAudioSourceNormalizedTime();
    // A position of 0 is ambiguous: nothing has played yet, or playback is back at its start.
    // IsRecordingComplete decides between fully uncovered (0) and fully covered (1). Otherwise a
    // position of 0.25 gives v = 0.75.
    if (n != 0.0f)
        UpdateWaveform(1.0f - n);
    else
        UpdateWaveform(sequence->IsRecordingComplete() ? 0.0f : 1.0f);
}

void SoundRecorderPanel::UpdateWaveform(float v) {
    const Rv::RectTransform* root = _waveFormRoot.Get();
    Rv::RectTransform* mask = _waveFormMask.Get();
    Rv::RectTransform* wave = _waveForm.Get();
    if (!root || !mask || !wave) return;
    const float w = root->GetRect().width;
    const bool complete = _sequence && _sequence->IsRecordingComplete();
    const glm::vec2 maskAt = mask->AnchoredPosition();
    // The waveform is a child of the mask, so it is shifted by the opposite amount to stand still
    // while the mask slides over it. With a width of 880 and v = 0.75 the mask sits at -660, the
    // waveform at +660 and the caret at 220, leaving the left quarter visible. Once the recording
    // is complete both stay at 0, and a replay moves just the caret.
    mask->SetAnchoredPosition({complete ? 0.0f : -w * v, maskAt.y});
    wave->SetAnchoredPosition({complete ? 0.0f : w * v, wave->AnchoredPosition().y});
    if (Rv::RectTransform* caret = _carret.Get()) caret->SetAnchoredPosition({(1.0f - v) * w, maskAt.y});
}

}  // namespace Tenvar
