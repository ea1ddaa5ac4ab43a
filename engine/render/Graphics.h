#pragma once
// Full-screen copies through a material. Every blit is recorded, so headless tests can read what
// was drawn where; a drawing backend that has registered itself as the device also carries it out
// (and renders on-demand cameras into their images).
#include <memory>
#include <string>
#include <string_view>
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

class Camera;

/// A backend that draws for real. Called on the main thread while its context is current.
class GraphicsDevice {
public:
    virtual void RenderCamera(Camera& camera, std::string_view replacementShader) = 0;
    /// `material` null: a plain copy; `pass` -1: every pass of the material.
    virtual void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                      const Material* material, int pass) = 0;

protected:
    ~GraphicsDevice() = default;
};

class Graphics {
public:
    /// The backend that carries out renders and blits; null (headless): they are only recorded.
    static void SetDevice(GraphicsDevice* device) noexcept;
    [[nodiscard]] static GraphicsDevice* Device() noexcept;

    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination);
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const Material& material, int pass = -1);
    /// The latest blits, oldest first (a bounded history; a copy, for reading).
    [[nodiscard]] static std::vector<BlitRecord> Blits();
    static void ClearBlits() noexcept;
};

}  // namespace Rv
