#pragma once
// The spacecraft's configuration asset: its fuel, its time budget and the look of its trail.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Tenvar {

struct SatelliteSettings {
    float Fuel = 40.0f;
    /// Carried into the model but never consumed.
    float LifeSupport = 100.0f;
    Rv::Color TrailColor{0.45f, 0.8f, 1.0f, 1.0f};
    /// Optional; without it the trail material keeps its own texture.
    std::shared_ptr<Rv::Texture> TrailTexture;
};

}  // namespace Tenvar
