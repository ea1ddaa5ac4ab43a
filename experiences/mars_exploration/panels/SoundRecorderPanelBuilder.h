#pragma once
// Builds the sound task's panel (hidden) under a full-screen object of the heads-up view.
namespace Rv {
class GameObject;
}

namespace Tenvar {

class SoundRecorderPanel;

/// Names scripts and tests find the panel's parts by.
struct SoundRecorderPanelNames {
    static constexpr const char* Panel = "SoundRecorderPanel";
    static constexpr const char* RecordingPanel = "SoundRecordingPanel";
    static constexpr const char* ReplayPanel = "SoundReplayPanel";
    static constexpr const char* RecordButton = "SoundRecordButton";
    static constexpr const char* ReplayButton = "SoundReplayButton";
    static constexpr const char* ContinueButton = "SoundContinueButton";
    static constexpr const char* WaveFormRoot = "SoundWaveFormRoot";
    static constexpr const char* WaveFormMask = "SoundWaveFormMask";
    static constexpr const char* WaveForm = "SoundWaveForm";
    static constexpr const char* Caret = "SoundWaveFormCaret";
    static constexpr const char* TitleRecording = "SoundRecorderTitleRecording";
    static constexpr const char* Title = "SoundRecorderTitle";
    static constexpr const char* Info = "SoundRecorderInfo";
    static constexpr const char* RecordingMessage = "SoundRecordingMessage";
};

/// The number of bars the waveform is drawn with.
inline constexpr int kSoundWaveFormBars = 64;

SoundRecorderPanel& AddSoundRecorderPanel(Rv::GameObject& root);

}  // namespace Tenvar
