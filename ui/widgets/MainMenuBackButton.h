#pragma once
// The menu popup's back button: on a sub-page its label shrinks to half and an arrow fades in
// (collapsed, active); back on the main page it grows again (expanded, inert).
#include "engine/core/Routine.h"
#include "ui/widgets/UIButton.h"

class MainMenuBackButton : public UIButton {
public:
    using UIButton::Hide;
    using UIButton::Show;

    static constexpr float kMorphDuration = 0.2f;
    static constexpr float kCollapsedScale = 0.5f;

    Rv::Ref<UIImage> _backIcon;  ///< scene data: the arrow shown when collapsed

    void Show(Action completeCallback, bool skipAnimation) override;
    /// Shrinks the label and shows the arrow over 0.2 s of game time, then calls `completeCallback`.
    void Collaps(Action completeCallback);
    /// Grows the label back and hides the arrow over 0.2 s; nothing when it is already expanded.
    void Expand();
    /// Neither greys out nor fades: the button looks the same inert or active.
    void OnInteractableStateChanged(bool interactable) override;

    /// The label's scale (x), 1 expanded.
    [[nodiscard]] float TextScale() const;
    [[nodiscard]] float IconOpacity() const;

private:
    void Morph(float from, float to, Action completeCallback);
    void Apply(float scale, float iconOpacity);

    Rv::RoutineHandle _currentRoutine;
};
