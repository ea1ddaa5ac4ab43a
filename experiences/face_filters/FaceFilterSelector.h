#pragma once
// The small selector of the face-filter scene: one toggle button per effect description; a
// button switches off the effect shown and switches on its own, made of the camera effect and the
// panorama its description names (by ID, else by name). A description naming neither is the
// "no filter" button.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "experiences/face_filters/FaceEffects.h"
#include "experiences/face_filters/FaceFilterEffectCriteria.h"

class FaceEffectUIToggleButton;
class FaceFilterCameraView;
class PanoramaView;
class UIToggleGroup;

class FaceFilterSelector : public Rv::Component {
public:
    // Scene data.
    std::vector<FaceFilterEffectCriteria> _effects;
    std::vector<Rv::Ref<FaceEffectUIToggleButton>> _buttons;  ///< one per effect, in order
    Rv::Ref<UIToggleGroup> _group;
    Rv::Ref<FaceFilterCameraView> _cameraView;
    Rv::Ref<PanoramaView> _panoramaView;
    int _startEffectID = 0;  ///< selected on the first frame

    /// Switches to the effect with this ID; the one shown again does nothing.
    void Select(int effectID);
    [[nodiscard]] int SelectedEffectID() const noexcept { return _selectedID; }
    /// The effect built for the description with this ID, or none.
    [[nodiscard]] std::shared_ptr<IFaceEffect> EffectFor(int effectID) const;

protected:
    void Start() override;

private:
    std::vector<std::shared_ptr<CombineFaceEffect>> _built;  // by description
    std::shared_ptr<CombineFaceEffect> _shown;
    int _selectedID = -1;
};
