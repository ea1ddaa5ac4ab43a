#pragma once
// Tints an object's materials with a highlight colour, solid or pulsing, through the shader
// properties "_HighlightColor" (black: none), "_AmbientHighlight" and "_Desaturation". It works on
// the renderers' own material instances, so shared materials stay untouched.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class MaterialHighlight : public Rv::Component {
public:
    static constexpr Rv::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    std::vector<Rv::Ref<Rv::Renderer>> _renderers;  ///< scene data
    Rv::Color _highlightColor = Rv::ColorBlack;     ///< pulse colour; black means green
    bool _useDesaturation = true;
    float _highlightSpeedMultiplier = 1.0f;

    /// Fills the material cache from the renderers, in order.
    void Initialize();
    /// Only when active and enabled; a running pulse keeps running.
    void EnablePulseHighlight();
    /// Stops the pulse; the object is left green with the solid highlight on, else black.
    void DisablePulseHighlight();
    void SetHighlighted(bool v);
    void SetHighlightColor(const Rv::Color& c);
    void ResetHighlight();
    void DisableHighlight();
    void SetMaterialAmbientHighlight(float v);
    /// Writes "_Desaturation" when `_useDesaturation` allows it.
    void SetMaterialDesaturation(float v);

    [[nodiscard]] bool IsHighlightEnabled() const noexcept { return _isHighlightEnabled; }
    [[nodiscard]] bool IsPulsing() const noexcept { return _pulseRoutine.IsRunning(); }
    [[nodiscard]] const std::vector<std::shared_ptr<Rv::Material>>& MaterialsCache() const noexcept {
        return _materialsCache;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Rv::Routine PulseRoutine(Rv::Ref<MaterialHighlight> self);
    void SetColorOnAll(const Rv::Color& c);
    void EnsureInitialized();

    bool _initialized = false;
    std::vector<std::shared_ptr<Rv::Material>> _materialsCache;
    bool _isHighlightEnabled = false;
    Rv::RoutineHandle _pulseRoutine;
};
