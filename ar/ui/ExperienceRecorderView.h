#pragma once
// The small studio the experience bar's camera button opens: take a photo of the screen (with
// the watermark, without these controls) or go on to record a video; back returns to the game.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/views/UIView.h"

class UIButton;

class ExperienceRecorderView : public UIView {
public:
    using UIView::Hide;
    using UIView::Show;

    // Scene data.
    Rv::Ref<Rv::GameObject> _anchor;     ///< the view's own controls, hidden while a photo is taken
    Rv::Ref<Rv::GameObject> _watermark;  ///< shown only in the captured photo
    Rv::Ref<UIButton> _photoButton;
    Rv::Ref<UIButton> _videoButton;
    Rv::Ref<UIButton> _backButton;
    bool _isRec = false;

    void Initialize() override;
    void Show(Action completeCallback, bool skipAnimation) override;
    void Input_OnEscapePressed() override { BackPressed(); }

    void BackPressed();
    void OnRecordVideoPressed();
    void OnCaptureScreenPressed();
    void ShareImage() { OnCaptureScreenPressed(); }
    void OnRecordingComplete(const std::string& path);

private:
    Rv::Routine CaptureRoutine();

    Rv::RoutineHandle _captureRoutine;
    Rv::ScopedConnection _photoConnection;
    Rv::ScopedConnection _videoConnection;
    Rv::ScopedConnection _backConnection;
};
