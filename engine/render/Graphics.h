#pragma once
// Full-screen copies through a material. Headless runs record them so tests can read what was
// drawn where.
#include <memory>
#include <string>
#include <vector>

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
    /// The latest blits, oldest first (a bounded history; a copy, for reading).
    [[nodiscard]] static std::vector<BlitRecord> Blits();
    static void ClearBlits() noexcept;
};

}  // namespace Rv
