#pragma once
// The recording screen: a 3-2-1 countdown in real time over the paused level, then the game runs
// under a mm:ss timer and a stop button while the recorder runs; stopping (the button, escape or
// the end of the mission) leads to the share view once the file is written.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/views/UIView.h"

class UIButton;
class UIText;

class ExperienceRecordingView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    static constexpr int _maxVideoDuration = 0;  ///< no limit
    static constexpr int kCountdownFrom = 3;

    // Scene data.
    Rv::Ref<UIButton> _stopButton;
    Rv::Ref<UIText> _counterText;
    Rv::Ref<UIText> _timerText;
    bool _isRec = false;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Hide(Action completeCallback, bool skipAnimation) override;
    void Input_OnEscapePressed() override { BackPressed(); }

    /// The stop button: ends the recording (or, before it started, the countdown).
    void BackPressed();
    void StartRecording();
    /// `seconds` as "mm:ss": the minutes within the hour and the seconds within the minute.
    [[nodiscard]] static std::string ParseSeconds(double seconds);
    void OnRecordingComplete(const std::string& path);

    /// The countdown value, then the elapsed seconds.
    [[nodiscard]] int Counter() const noexcept { return _c; }

private:
    Rv::Routine CountdownRoutine();
    Rv::Routine TimerRoutine();
    void OnRecordingFailed();

    int _c = 0;
    Rv::RoutineHandle _recordRoutine;
    Rv::RoutineHandle _countdownRoutine;
    Rv::ScopedConnection _stopConnection;
    Rv::ScopedConnection _gameplayFinished;
    Rv::ScopedConnection _failedConnection;
};
