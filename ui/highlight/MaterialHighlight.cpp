/*
 * Writes highlight, ambient and desaturation values to a cached list of materials, filled on first
 * use. Solid highlight and pulse share the colour property, and the last write wins: a running
 * pulse writes each frame and so replaces colours set from outside. The flag set by SetHighlighted
 * decides whether the pulse holds its colour steady or swings.
 */
#include "ui/highlight/MaterialHighlight.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {

constexpr const char* kHighlightColor = "_HighlightColor";

// Alpha is ignored, so a black of any opacity counts.
[[nodiscard]] bool IsBlack(const Rv::Color& c) noexcept {
    return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f;
}

}  // namespace

// Calling it again rebuilds the cache, which is needed after the renderers change. Null renderers
// and materials are skipped, so the setters can use the entries unchecked, but cache positions
// need not match renderer positions.
void MaterialHighlight::Initialize() {
    _materialsCache.clear();
    for (const Rv::Ref<Rv::Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        for (std::shared_ptr<Rv::Material>& m : renderer->GetMaterials())
            if (m) _materialsCache.push_back(std::move(m));
    }
    _initialized = true;
}

void MaterialHighlight::EnsureInitialized() {
    if (!_initialized) Initialize();
}

void MaterialHighlight::OnEnable() {
    EnsureInitialized();
}

// Enabling again does not restart the pulse; that takes a new EnablePulseHighlight call.
void MaterialHighlight::OnDisable() {
    // The colour stays as last set.
    StopRoutine(_pulseRoutine);
    _pulseRoutine.Reset();
}

void MaterialHighlight::EnablePulseHighlight() {
    if (!IsActiveAndEnabled()) return;
    EnsureInitialized();
    if (_pulseRoutine.IsRunning()) return;
    _pulseRoutine = StartRoutine(PulseRoutine(Rv::Ref<MaterialHighlight>(this)));
}

void MaterialHighlight::DisablePulseHighlight() {
    StopRoutine(_pulseRoutine);
    _pulseRoutine.Reset();
    if (_isHighlightEnabled)
        SetColorOnAll(kGreen);
    else
        DisableHighlight();
}

void MaterialHighlight::SetHighlighted(bool v) {
    _isHighlightEnabled = v;
    if (v)
        SetColorOnAll(kGreen);
    else
        DisableHighlight();
}

// Leaves the highlight flag alone, so IsHighlightEnabled does not reflect colours set this way.
void MaterialHighlight::SetHighlightColor(const Rv::Color& c) {
    SetColorOnAll(c);
}

void MaterialHighlight::ResetHighlight() {
    SetColorOnAll(Rv::ColorBlack);
}

void MaterialHighlight::DisableHighlight() {
    SetColorOnAll(Rv::ColorBlack);
}

void MaterialHighlight::SetMaterialAmbientHighlight(float v) {
    EnsureInitialized();
    for (const auto& m : _materialsCache) m->SetFloat("_AmbientHighlight", v);
}

void MaterialHighlight::SetMaterialDesaturation(float v) {
    if (!_useDesaturation) return;
    EnsureInitialized();
    for (const auto& m : _materialsCache) m->SetFloat("_Desaturation", v);
}

void MaterialHighlight::SetColorOnAll(const Rv::Color& c) {
    EnsureInitialized();
    for (const auto& m : _materialsCache) m->SetColor(kHighlightColor, c);
}

// Unscaled time, so the pulse goes on while the game is paused. At multiplier 1 one period is
// 2 pi / 6, about 1.05 s.
Rv::Routine MaterialHighlight::PulseRoutine(Rv::Ref<MaterialHighlight> self) {
    float p = 0.0f;
    // Read once: a new highlight colour applies from the next pulse, while the speed multiplier is
    // read each frame.
    const Rv::Color hc = IsBlack(self->_highlightColor) ? kGreen : self->_highlightColor;
    // Tested after each wait, since the component may be gone or disabled by then.
    while (self && self->IsActiveAndEnabled()) {
        if (self->_isHighlightEnabled)
            self->SetColorOnAll(hc);
        else
            self->SetColorOnAll(Rv::ColorLerp(Rv::ColorBlack, hc, (std::sin(p) + 1.0f) * 0.5f));
        // At 60 frames per second and multiplier 1, p grows by 0.1 a frame. The blend starts at
        // half (sin 0 = 0), is full at p = pi / 2 and black at 3 pi / 2.
        p += Rv::Time::UnscaledDeltaTime() * 6.0f * self->_highlightSpeedMultiplier;
        co_await Rv::WaitForNextFrame{};
    }
}
