#pragma once
namespace Rv {

/// Rendering quality values the app may change at run time.
class QualitySettings {
public:
    [[nodiscard]] static float ShadowDistance() noexcept { return s_shadowDistance; }
    static void SetShadowDistance(float d) noexcept { s_shadowDistance = d; }

private:
    inline static float s_shadowDistance = 150.0f;
};

}  // namespace Rv
