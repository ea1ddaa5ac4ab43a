/*
 * Plays a prepared clip as if the rover were recording it, then lets the user replay it and move
 * on. StartAnimation clears the previous run, tells the level and fades out its background audio.
 * StartRecording runs the routine that aims the mast, plays the clip and sets _recordingComplete;
 * that flag unlocks StartReplay and Continue. Continue fades the background audio back in and
 * completes the task.
 */
#include "experiences/mars_exploration/sequences/SoundRecordingAnimationSequence.h"

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "experiences/mars_exploration/ARMarsExplorerLevelController.h"
#include "experiences/mars_exploration/RoverCameraDevice.h"
#include "experiences/mars_exploration/RoverController.h"

namespace Tenvar {

bool SoundRecordingAnimationSequence::IsPlaying() const {
    const Rv::AudioSource* source = _audioSource.Get();
    return source && source->IsPlaying();
}

void SoundRecordingAnimationSequence::StartAnimation(Callback onComplete) {
    AnimationSequence::StartAnimation(std::move(onComplete));
    StopRoutine(_recordingRoutine);
    // Clears the handle together with the flag, since StartRecording refuses to run while either
    // one says a recording is under way or done.
    _recordingRoutine.Reset();
    _recordingComplete = false;
    if (ARMarsExplorerLevelController* level = Level()) {
        level->SoundRecordingBegin(this);
        level->FadeOutBackgroundAudio();
    }
}

Rv::Routine SoundRecordingAnimationSequence::RecordingRoutine(Rv::Ref<SoundRecordingAnimationSequence> self,
                                                             Callback onRecordingComplete) {
    RoverCameraDevice* mast = MastOf(self->Rover());
    if (mast) {
        // With the rover at the origin, forward along z and up along y, the target is (0, 5, 5):
        // 45 degrees above the horizon.
        const Rv::Transform& rover = self->Rover()->GetTransform();
        mast->EnableLookAtPosition(rover.Position() + kLookAhead * rover.Forward() + kLookUp * rover.Up());
        mast->EnableMicrophoneFx(true);
    }
    // Without a source IsPlaying is false, so the loop below ends at once and the recording counts
    // as complete.
    if (Rv::AudioSource* source = self->_audioSource.Get()) source->Play();
    while (self && self->IsPlaying()) co_await Rv::WaitForNextFrame{};
    // The owner may have gone during the wait, so self is tested before it is used again.
    if (!self) co_return;
    // Set before the closing pause: replay and Continue are already accepted while IsRecording
    // still reports true for that half second.
    self->_recordingComplete = true;
    if (RoverCameraDevice* m = MastOf(self->Rover())) {
        m->EnableMicrophoneFx(false);
        m->DisableLookAtPosition();
    }
    co_await Rv::WaitForSeconds{kAfterRecording};
    if (self && onRecordingComplete) onRecordingComplete();
}

void SoundRecordingAnimationSequence::StartRecording(Callback onRecordingComplete) {
    // A finished recording is not made again either; only StartAnimation allows a new one.
    if (_recordingRoutine.IsRunning() || _recordingComplete) return;
    _recordingRoutine =
        StartRoutine(RecordingRoutine(Rv::Ref<SoundRecordingAnimationSequence>(this), std::move(onRecordingComplete)));
}

void SoundRecordingAnimationSequence::StartReplay() {
    if (!_recordingComplete) return;
    if (Rv::AudioSource* source = _audioSource.Get()) source->Play();
}

void SoundRecordingAnimationSequence::PauseReplay() {
    if (Rv::AudioSource* source = _audioSource.Get()) source->Pause();
}

void SoundRecordingAnimationSequence::Continue() {
    if (!_recordingComplete) return;
    if (ARMarsExplorerLevelController* level = Level()) level->FadeInBackgroundAudio();
    SetAnimationComplete();
}

float SoundRecordingAnimationSequence::GetAudioSourceNormalizedTime() const {
    const Rv::AudioSource* source = _audioSource.Get();
    if (!source || !source->IsPlaying() || !source->clip || source->clip->Samples() <= 0) return 0.0f;
    // Divides in double because a float holds whole numbers exactly only up to 16,777,216, which
    // long clips exceed. 120,000 of 480,000 samples gives 0.25.
    return static_cast<float>(static_cast<double>(source->TimeSamples()) / static_cast<double>(source->clip->Samples()));
}

}  // namespace Tenvar
