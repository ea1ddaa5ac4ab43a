#pragma once
// Drives the screen video recorder of an AR scene and keeps the recording-or-sharing state the
// experiences consult before they close or show their end screens:
// idle -> recording (StartRecording) -> idle once the file is written (OnReplay) -> sharing
// (ShareBegin) -> idle (ShareComplete, file deleted). A photo goes idle -> sharing -> idle.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Rv {
class AudioInput;
class CameraInput;
class MP4Recorder;
class RealtimeClock;
}  // namespace Rv

class VideoRecorder : public Rv::Component {
public:
    static constexpr int kFrameRate = 30;
    static constexpr int kBitRate = 5909760;
    static constexpr int kKeyFrameInterval = 3;
    static constexpr const char* kRecordFileName = "recording.mp4";

    VideoRecorder();
    ~VideoRecorder() override;

    /// Raised when the user leaves the share view.
    Rv::Event<> onShareComplete;
    /// Raised on the main thread when a recording could not be written (the error text); the
    /// recording state is idle again by then.
    Rv::Event<const std::string&> onRecordingFailed;

    int videoWidth = 0;   ///< the screen's width at creation, half of it (even) at each start
    int videoHeight = 0;  ///< likewise
    bool _enableWatermark = true;  ///< scene data: the watermark shows in the video

    /// Starts recording the AR view and the app's sound; `onRecordingComplete` receives the
    /// file's path once it is written.
    void StartRecording(std::function<void(const std::string&)> onRecordingComplete);
    /// Ends a running recording (the file is finished; OnReplay follows). Nothing when not recording.
    void StopRecording();
    [[nodiscard]] bool IsRecordingOrSharing() const noexcept { return _isRecording || _isSharing; }
    [[nodiscard]] bool IsRecording() const noexcept { return _isRecording; }
    void ShareBegin() noexcept { _isSharing = true; }
    void ShareComplete();
    /// Deletes the last recording ("recording.mp4" in the persistent data folder).
    void RemoveLastRecord();
    /// The platform recorder's completion: the file at `path` is complete.
    void OnReplay(const std::string& path);

    /// Where recordings go: "recording.mp4" in the persistent data folder, on every platform.
    [[nodiscard]] static std::filesystem::path RecordPath();
    /// Half of a screen size, rounded down to an even number (H.264 needs even sizes).
    [[nodiscard]] static int HalfEven(int screenPixels) noexcept;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRecordingFailed(const std::string& error);
    void DisposeInputs();

    std::unique_ptr<Rv::MP4Recorder> _recorder;
    std::unique_ptr<Rv::RealtimeClock> _clock;
    std::unique_ptr<Rv::CameraInput> _cameraInput;
    std::unique_ptr<Rv::AudioInput> _audioInput;
    std::function<void(const std::string&)> _onRecordingComplete;
    bool _isRecording = false;
    bool _isSharing = false;
};
