/*
 * Drives a recording from the countdown to the finished file. Show starts CountdownRoutine when
 * its animation completes, that calls StartRecording, and StartRecording starts the recorder and
 * TimerRoutine. BackPressed ends whichever stage is under way, and the path then arrives through
 * OnRecordingComplete; OnRecordingFailed returns to the game instead. Both routines count in _c,
 * so they must not run together.
 */
#include "ar/ui/ExperienceRecordingView.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "ar/recording/VideoRecorder.h"
#include "ar/ui/ARBaseUI.h"
#include "ar/ui/ShareViewParams.h"
#include "core/level/LevelController.h"
#include "core/routines/BehaviourExtensions.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIText.h"

namespace {

VideoRecorder* Recorder() {
    ARBaseUI* ui = ARBaseUI::Instance();
    return ui ? ui->GetVideoRecorder() : nullptr;
}

void SetShown(UIText* text, bool shown) {
    if (text) text->GetGameObject().SetActive(shown);
}

}  // namespace

// Negative input counts as 0 and fractions are cut off. Hours are dropped: 3725 seconds are 62
// minutes and 5 seconds, 62 % 60 leaves 2, and the text is 02:05.
std::string ExperienceRecordingView::ParseSeconds(double seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    // Both numbers stay below 60, so five characters and the terminator fit in the eight bytes.
    char text[8] = {};
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void ExperienceRecordingView::Initialize() {
    UIView::Initialize();
    if (UIButton* b = _stopButton.Get())
        _stopConnection = b->onButtonPressed.Subscribe([this] { BackPressed(); }, *this);
}

void ExperienceRecordingView::Show(Action completeCallback, bool skipAnimation) {
    if (!IsInitialized()) Initialize();
    const Rv::Ref<ExperienceRecordingView> self(this);
    UIView::Show([self, cb = std::move(completeCallback)] {
        // The view may have been destroyed or hidden before the animation ended; a countdown begun
        // then would start a recording without its screen.
        if (self && self->IsVisible()) {
            // A countdown left from an earlier Show goes first, or two would count down the same
            // _c.
            Tenvar::Extensions::BehaviourExtensions::KillRoutine(*self, self->_countdownRoutine);
            self->_countdownRoutine = self->StartRoutine(self->CountdownRoutine());
        }
        if (cb) cb();
    }, skipAnimation);
    if (UIButton* stop = _stopButton.Get()) stop->Hide(nullptr, true);
    SetShown(_counterText.Get(), false);
    _recordRoutine.Reset();
    if (auto* level = Tenvar::LevelController::Instance())
        _gameplayFinished = level->onGameplayFinished.Subscribe([this] { BackPressed(); }, *this);
    if (VideoRecorder* recorder = Recorder())
        _failedConnection = recorder->onRecordingFailed.Subscribe([this](const std::string&) { OnRecordingFailed(); },
                                                                  *this);
    if (UIText* timer = _timerText.Get()) timer->SetText(ParseSeconds(0));
}

void ExperienceRecordingView::Hide(Action completeCallback, bool skipAnimation) {
    // The mission's end must not press back on a hidden view. The failure subscription stays,
    // since the recorder can still fail while it finishes the file after a stop.
    _gameplayFinished.Disconnect();
    UIView::Hide(std::move(completeCallback), skipAnimation);
}

Rv::Routine ExperienceRecordingView::CountdownRoutine() {
    _c = kCountdownFrom;
    SetShown(_counterText.Get(), true);
    // Real seconds: the level is paused while the countdown runs.
    while (_c > 0) {
        // Shows 3, 2 and 1 for a second each, so recording starts about three seconds in.
        if (UIText* counter = _counterText.Get()) counter->SetText(std::to_string(_c));
        co_await Rv::WaitForSecondsRealtime{1.0f};
        --_c;
    }
    _countdownRoutine.Reset();
    StartRecording();
}

void ExperienceRecordingView::StartRecording() {
    SetShown(_counterText.Get(), false);
    ARBaseUI* ui = ARBaseUI::Instance();
    if (ui) ui->ShowGameplayView(false, nullptr);
    VideoRecorder* recorder = Recorder();
    const Rv::Ref<ExperienceRecordingView> self(this);
    // Without a recorder the timer still runs, and stopping then takes BackPressed's gameplay
    // branch.
    if (recorder)
        recorder->StartRecording([self](const std::string& path) {
            if (self) self->OnRecordingComplete(path);
        });
    if (UIButton* stop = _stopButton.Get()) stop->Show(nullptr, false);
    _recordRoutine = StartRoutine(TimerRoutine());
}

Rv::Routine ExperienceRecordingView::TimerRoutine() {
    // Game seconds: the level runs while it is recorded.
    for (_c = 0; _c < INT_MAX; ++_c) {
        // At _c = 75 the timer reads 01:15. The loop's bound keeps ++_c from overflowing.
        if (UIText* timer = _timerText.Get()) timer->SetText(ParseSeconds(_c));
        co_await Rv::WaitForSeconds{1.0f};
    }
    // Cleared first, so that BackPressed does not kill the routine it is being called from.
    _recordRoutine.Reset();
    BackPressed();
}

void ExperienceRecordingView::BackPressed() {
    Tenvar::Extensions::BehaviourExtensions::KillRoutine(*this, _recordRoutine);
    // Stopped during the countdown: the recording must not start after all.
    Tenvar::Extensions::BehaviourExtensions::KillRoutine(*this, _countdownRoutine);
    if (auto* level = Tenvar::LevelController::Instance()) level->Pause();
    Hide(nullptr, false);
    VideoRecorder* recorder = Recorder();
    // When the recorder is idle, as after a stop during the countdown, no file will follow, so the
    // game is shown again from here.
    if (recorder && recorder->IsRecordingOrSharing()) {
        recorder->StopRecording();  // the share view follows when the file is ready
    } else if (ARBaseUI* ui = ARBaseUI::Instance()) {
        ui->ShowGameplayView(true, nullptr);
    }
}

void ExperienceRecordingView::OnRecordingFailed() {
    // The recorder has logged the error; the user is back in the game, never left paused.
    Tenvar::Extensions::BehaviourExtensions::KillRoutine(*this, _recordRoutine);
    Tenvar::Extensions::BehaviourExtensions::KillRoutine(*this, _countdownRoutine);
    // A failure can arrive after BackPressed has already hidden the view.
    if (IsVisible()) Hide(nullptr, false);
    _failedConnection.Disconnect();
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowGameplayView(true, nullptr);
}

void ExperienceRecordingView::OnRecordingComplete(const std::string& path) {
    _failedConnection.Disconnect();
    if (ARBaseUI* ui = ARBaseUI::Instance()) ui->ShowShareView(ShareViewParams{nullptr, path});
}
