#pragma once
// Script verbs for the screen recorder of an AR scene: open the recorder, take a photo, record,
// stop, share and leave the share view. Each presses the view's button and waits for its result.

namespace Redvale {

/// Registers openRecorder, takePhoto, startRecording, stopRecording, record, share and
/// leaveShare. Safe to call again.
void RegisterRecordingScriptActions();

}  // namespace Redvale
