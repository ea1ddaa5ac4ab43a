#pragma once
// Pictures painted in code for the orbit stage's bodies: equirectangular maps (u round the
// equator, v from the south pole up) drawn the same on every run.
#include <memory>

namespace Rv {
class Texture2D;
}

namespace Tenvar::OrbitTextures {

/// Oceans, continents in greens and browns, polar ice and thin cloud.
[[nodiscard]] std::shared_ptr<Rv::Texture2D> Earth();
/// Grey highlands with darker seas and bright crater rims.
[[nodiscard]] std::shared_ptr<Rv::Texture2D> Moon();

}  // namespace Tenvar::OrbitTextures
