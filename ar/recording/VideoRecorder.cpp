/*
 * Records the main camera, an optional watermark camera and the sound into one MP4 file at a fixed
 * path. StartRecording builds the clock, the recorder and the two inputs, and StopRecording
 * disposes of them. The recorder then reports back through OnReplay with the file's path or
 * through OnRecordingFailed, and either one clears the recording flag. As there is just one file,
 * it is removed on Awake, after a failure and when a share is complete.
 */
#include "ar/recording/VideoRecorder.h"

#include <vector>

#include "ar/ui/ARBaseUI.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/video/MP4Recorder.h"
#include "engine/video/VideoClip.h"
#include "ui/controllers/CommonUI.h"

VideoRecorder::VideoRecorder() = default;
VideoRecorder::~VideoRecorder() = default;

std::filesystem::path VideoRecorder::RecordPath() {
    return std::filesystem::path(Rv::Application::PersistentDataPath()) / kRecordFileName;
}

// Halves the size and clears the lowest bit to make it even: 1170 gives 585, then 584.
int VideoRecorder::HalfEven(int screenPixels) noexcept { return (screenPixels / 2) & ~1; }

void VideoRecorder::Awake() {
    videoWidth = Rv::Screen::Width();
    videoHeight = Rv::Screen::Height();
    RemoveLastRecord();
}

void VideoRecorder::OnDestroy() {
    // The scene closes mid-recording: the file is finished, but nobody is left to show it.
    _onRecordingComplete = nullptr;
    DisposeInputs();
}

void VideoRecorder::StartRecording(std::function<void(const std::string&)> onRecordingComplete) {
    // The flag outlives StopRecording until the recorder reports back, so a start in between is
    // ignored along with its callback.
    if (_isRecording) return;  // one recording at a time
    _isRecording = true;
    _onRecordingComplete = std::move(onRecordingComplete);
    videoWidth = HalfEven(Rv::Screen::Width());
    videoHeight = HalfEven(Rv::Screen::Height());
    // Pictures and sound share this one clock, which puts both on the same timeline.
    _clock = std::make_unique<Rv::RealtimeClock>();
    const int sampleRate = Rv::AudioSettings::OutputSampleRate();
    // The recorder may answer after this component is gone, so its callbacks test the reference
    // first.
    const Rv::Ref<VideoRecorder> self(this);
    _recorder = std::make_unique<Rv::MP4Recorder>(
        videoWidth, videoHeight, kFrameRate, sampleRate, Rv::AudioSettings::SpeakerModeChannels(),
        [self](const std::string& path) {
            if (self) self->OnReplay(path);
        },
        kBitRate, kKeyFrameInterval, RecordPath().string(),
        [self](const std::string& error) {
            if (self) self->OnRecordingFailed(error);
        });
    Rv::Debug::Log(Rv::Str("Audio output sample rate: ", sampleRate));
    std::vector<Rv::Camera*> cameras;
    if (Rv::Camera* main = Rv::Camera::Main()) cameras.push_back(main);
    ARBaseUI* ui = ARBaseUI::Instance();
    if (_enableWatermark && ui) {
        if (Rv::GameObject* anchor = ui->WatermarkAnchor()) anchor->SetActive(true);
        if (Rv::Camera* watermarkCamera = ui->WatermarkCamera()) cameras.push_back(watermarkCamera);
    }
    _cameraInput = std::make_unique<Rv::CameraInput>(*_recorder, *_clock, std::move(cameras));
    CommonUI* common = CommonUI::Instance();
    _audioInput = std::make_unique<Rv::AudioInput>(*_recorder, *_clock, common ? common->AudioListener() : nullptr);
}

void VideoRecorder::DisposeInputs() {
    // The sound first, then the pictures, then the recorder, which finishes the file.
    _audioInput.reset();
    _cameraInput.reset();
    // The inputs were given references to the recorder and the clock, so these two must outlive
    // them. With nothing left to dispose of, calling this again does no harm, as happens when a
    // failure arrives after a stop.
    if (_recorder) _recorder->Dispose();
    _recorder.reset();
    _clock.reset();
    if (ARBaseUI* ui = ARBaseUI::Instance())
        if (Rv::GameObject* anchor = ui->WatermarkAnchor()) anchor->SetActive(false);
}

void VideoRecorder::StopRecording() {
    // Only a running recording stops: during a share there is nothing to dispose.
    if (!_isRecording || !_recorder) return;
    // `_isRecording` stays set here; a second stop ends at the check above because the recorder is
    // already gone.
    DisposeInputs();
}

void VideoRecorder::OnReplay(const std::string& path) {
    _isRecording = false;
    // Taken out of the member before it runs, so the callback can start a new recording without
    // its fresh callback being wiped afterwards.
    auto callback = std::move(_onRecordingComplete);
    _onRecordingComplete = nullptr;
    if (callback) callback(path);
    Rv::Debug::Log("Saved recording to: " + path);
}

void VideoRecorder::OnRecordingFailed(const std::string& error) {
    Rv::Debug::LogError("Recording failed: " + error);
    DisposeInputs();
    _isRecording = false;
    // The completion callback is dropped without a call; a failure is announced through the events
    // instead.
    _onRecordingComplete = nullptr;
    RemoveLastRecord();  // a half-written file is of no use
    onRecordingFailed.Raise(error);
    // Whoever waits for the share (an experience's end screen) must not wait for one that never comes.
    if (!_isSharing) onShareComplete.Raise();
}

void VideoRecorder::ShareComplete() {
    // Cleared before the event, so listeners already see the share as over.
    _isSharing = false;
    onShareComplete.Raise();
    // The file is deleted last and still exists while the listeners run.
    RemoveLastRecord();
}

void VideoRecorder::RemoveLastRecord() {
    const std::filesystem::path path = RecordPath();
    Rv::Debug::Log("recordPath " + path.string());
    // A missing file is normal, for instance when nothing has been recorded yet.
    if (Rv::Storage::Exists(path)) Rv::Storage::Delete(path);
    // The player's metadata beside it goes with it.
    const std::filesystem::path metadata = Rv::VideoClip::MetadataPath(path.string());
    if (Rv::Storage::Exists(metadata)) Rv::Storage::Delete(metadata);
}
