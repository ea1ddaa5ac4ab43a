#pragma once
// The hotspot effects, each a listener on a spot's animator object: highlight textures on the
// planet, the atmosphere, the landing-site markers with their buttons, the moons' tooltips, the
// planet's animated model, and a glide of some other object (the Earth, the moons).
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "experiences/mars_overview/MarsOverviewSpotAnimator.h"

class UIButton;

namespace Tenvar {

class MarsOverviewTooltip;
class PlanetController;
class TransformAnimator;

class MarsOverviewHighlightListener : public MarsOverviewSpotAnimatorListener {
public:
    // Scene data; every texture is optional.
    std::shared_ptr<Rv::Material> _marsMaterial;
    Rv::Color _highlightColor = Rv::ColorWhite;
    std::shared_ptr<Rv::Texture> _highlightTexture;
    std::shared_ptr<Rv::Texture> _albedoTexture;
    std::shared_ptr<Rv::Texture> _normalTexture;

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;

protected:
    void OnDisable() override;

private:
    void Restore();

    std::shared_ptr<Rv::Texture> _albedoTextureCache;
    std::shared_ptr<Rv::Texture> _normalTextureCache;
    bool _albedoRemembered = false;
    bool _normalRemembered = false;
};

class MarsOverviewAtmosphereListener : public MarsOverviewSpotAnimatorListener {
public:
    Rv::Ref<PlanetController> _targetPlanet;

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;

private:
    Rv::RoutineHandle _pending;
};

class MarsOverviewLandingSitesListener : public MarsOverviewSpotAnimatorListener {
public:
    // Scene data: one tooltip and one button per site.
    Rv::Ref<PlanetController> _targetPlanet;
    std::vector<Rv::Ref<MarsOverviewTooltip>> _tooltips;
    std::vector<Rv::Ref<UIButton>> _buttons;
    Rv::Sprite _buttonUnselected;
    Rv::Sprite _buttonSelected;

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;
    /// Out-of-range ids are ignored.
    void OnLocationSelected(int id);
    [[nodiscard]] int SelectedLocation() const noexcept { return _selected; }

private:
    Rv::RoutineHandle _pending;
    int _selected = -1;
};

class MarsOverviewMoonsListener : public MarsOverviewSpotAnimatorListener {
public:
    std::vector<Rv::Ref<MarsOverviewTooltip>> tooltips;  ///< scene data, one per moon

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;
    /// Out-of-range ids are ignored.
    void OnLocationSelected(int id);

private:
    Rv::RoutineHandle _pending;
};

class MarsOverviewPlanetAnimatorTriggerListener : public MarsOverviewSpotAnimatorListener {
public:
    Rv::Ref<PlanetController> _targetPlanet;
    std::string _fadeInTriggerName;
    std::string _fadeOutTriggerName;

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;
};

class MarsOverviewTransformAnimatorListener : public MarsOverviewSpotAnimatorListener {
public:
    // Scene data.
    Rv::Ref<TransformAnimator> _transformAnimator;
    Rv::Ref<Rv::Transform> _targetPosition;
    Rv::Ref<Rv::Transform> _targetRotation;  ///< optional
    float _startScale = -1.0f;               ///< -1: keep the scale the object has
    float _targetScale = 1.0f;
    float _fadeInDuration = 1.0f;
    bool _disableAnimatorOnFadeOutComplete = false;
    bool _resetRotationOnFadeOut = false;
    bool _useLocalRotation = false;

    void OnFadeIn(Action onComplete) override;
    void OnFadeOut(Action onComplete) override;
    void OnFadeOutComplete() override;

private:
    glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Tenvar
