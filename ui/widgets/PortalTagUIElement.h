#pragma once
// A screen marker that follows a point of a 3D model and opens a tooltip (heading and description)
// when tapped. The scene's view keeps one tooltip open at a time through `OnBeforeOpenTag`.
#include <string>

#include "core/routines/BehaviourExtensions.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/UIElement.h"

namespace Rv {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Rv
class UIAnimatedElement;
class UIText;

class PortalTagUIElement : public UIElement {
public:
    /// How much taller than its description the tooltip's background is.
    static constexpr float kBackgroundExtraHeight = 250.0f;

    Rv::Event<> OnBeforeOpenTag;

    // Scene data.
    Rv::Ref<Rv::Camera> _camera;  ///< empty: the main camera
    Rv::Ref<Rv::GameObject> _trackedTransform;  ///< may be empty: the tag stays where it is
    Rv::Ref<Rv::RectTransform> _canvasRect;
    Rv::Ref<Rv::RectTransform> _snappedUI;
    Rv::Ref<UIAnimatedElement> _tooltip;
    Rv::Ref<UIText> _headerText;
    Rv::Ref<UIText> _description;
    Rv::Ref<Rv::RectTransform> _backgroundRectTransform;

    [[nodiscard]] bool HasTrackedTransform() const noexcept { return static_cast<bool>(_trackedTransform); }
    [[nodiscard]] Rv::Transform* TrackedTransform() const noexcept;
    void SetTransform(Rv::Transform* t);
    /// Sets both texts and closes the tooltip at once.
    void SetDescription(const std::string& header, const std::string& description);
    /// The tag's own button: closes an open tooltip, or opens this one above the other tags.
    void ToggleTooltip();
    void ShowTooltip();
    void CloseTooltip();
    [[nodiscard]] bool IsTooltipVisible() const noexcept;

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void FollowTrackedPoint();
    void KeepTooltipOnScreen(glm::vec2 tag, glm::vec2 canvasSize);
    void FitBackground();

    Rv::RoutineHandle _fitRoutine;
};
