#pragma once
// The sound task: the mast turns up and ahead while the microphone's effect plays and the prepared
// recording sounds; afterwards it can be replayed, and the task completes when the user continues.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "experiences/mars_exploration/sequences/AnimationSequence.h"

namespace Rv {
class AudioSource;
}

namespace Tenvar {

class SoundRecordingAnimationSequence final : public AnimationSequence {
public:
    /// Where the mast looks while recording, from the rover: ahead and up, in rover units.
    static constexpr float kLookAhead = 5.0f;
    static constexpr float kLookUp = 5.0f;
    /// The pause between the recording's end and the panel's replay controls.
    static constexpr float kAfterRecording = 0.5f;

    Callback _onRecordingComplete;             ///< not used
    Rv::Ref<Rv::AudioSource> _audioSource;     ///< scene data: holds the prepared recording

    [[nodiscard]] bool IsRecordingComplete() const noexcept { return _recordingComplete; }
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsRecording() const noexcept { return _recordingRoutine.IsRunning(); }

    void StartAnimation(Callback onComplete) override;
    /// Records (plays the prepared sound); `onRecordingComplete` runs half a second after its end.
    /// A second call while recording is ignored.
    void StartRecording(Callback onRecordingComplete);
    /// Plays the recording again; nothing before it is complete.
    void StartReplay();
    void PauseReplay();
    /// Completes once the recording is done; before that it is ignored.
    void Continue();
    /// Played samples over the clip's samples while the source plays, else 0.
    [[nodiscard]] float GetAudioSourceNormalizedTime() const;

private:
    static Rv::Routine RecordingRoutine(Rv::Ref<SoundRecordingAnimationSequence> self, Callback onRecordingComplete);

    bool _recordingComplete = false;
    Rv::RoutineHandle _recordingRoutine;
};

}  // namespace Tenvar
