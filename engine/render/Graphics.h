#pragma once
// Full-screen copies through a material. Headless runs record them so tests can read what was
// drawn where.
#include <deque>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Rv {

struct BlitRecord {
    std::shared_ptr<Texture> source;
    std::shared_ptr<RenderTexture> destination;  ///< nullptr: the screen
    std::string shaderName;                      ///< empty: a plain copy
    int pass = -1;                               ///< -1: every pass
};

class Graphics {
public:
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination);
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const Material& material, int pass = -1);
    /// The latest blits, oldest first (a bounded history).
    [[nodiscard]] static const std::deque<BlitRecord>& Blits() noexcept;
    static void ClearBlits() noexcept;
};

}  // namespace Rv
