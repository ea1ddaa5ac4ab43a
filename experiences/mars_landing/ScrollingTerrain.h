#pragma once
// The height-mapped Mars ground under the landing: a flat grid whose surface shader reads a height
// map that a camera looking straight down renders from the height layers, turned into a normal
// map each frame, and a detail height map turned into a normal map once. The detail scrolls with
// the speed and zooms with the scale the landing animates. In a window the passes run on the GPU;
// headless runs keep every value the shaders read, without pixels.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Rv {
class Camera;
class Material;
class Mesh;
class ParticleSystem;
class RenderTexture;
class Shader;
class Texture;
class Texture2D;
}  // namespace Rv

namespace Tenvar {

/// One ground look of the terrain's texture arrays.
struct TerrainTextureSet {
    std::shared_ptr<Rv::Texture> Albedo;
    std::shared_ptr<Rv::Texture> NormalMap;
    std::shared_ptr<Rv::Texture> HeightMap;
    std::shared_ptr<Rv::Texture> Smoothness;
    Rv::Color tintColor = Rv::ColorWhite;
    float brightness = 1.0f;
    float contrast = 1.0f;
    float heightmapContrast = 1.0f;
};

struct TerrainTextureArray {
    std::vector<TerrainTextureSet> terrainTextureSet;
};

class ScrollingTerrain final : public Rv::Component {
public:
    static constexpr const char* kHeightmapCameraName = "HeightmapCamera";
    static constexpr const char* kNormalShader = "Hidden/HeightmapToNormal";
    /// The height camera draws every object with this: its height as grey.
    static constexpr const char* kHeightShader = "Hidden/TerrainHeight";

    // Scene data.
    bool _autoScale = false;
    std::shared_ptr<const Rv::Shader> _terrainShader;
    int _meshSize = 10;      ///< side of the square mesh in world units
    int _meshSegments = 20;  ///< cells per side
    int _heightmapSize = 256;
    std::shared_ptr<Rv::Texture> _terrainColorTextures;
    std::shared_ptr<Rv::Texture> _terrainParametricTextures;
    std::shared_ptr<Rv::Texture> _terrainHeightGeradient;
    std::vector<Rv::Ref<Rv::ParticleSystem>> _particleSystems;
    int _heigthMask = 0;  ///< the layers whose objects form the height field
    float _scaleMul = 1.0f;
    /// The ground's fine relief (grey heights, repeating), turned into "_DetailNormalMap".
    std::shared_ptr<Rv::Texture> _detailHeightmap;

    [[nodiscard]] float Speed() const noexcept { return _speed; }
    /// Stored within 0..1.
    void SetSpeed(float v) noexcept;
    [[nodiscard]] float Scale() const noexcept { return _scale; }
    /// Stores clamp(v × −0.4 + 1.4, 0.1, 1): 1 stays 1, larger values zoom out down to 0.1.
    void SetScale(float v) noexcept;
    void SetPause(bool v) noexcept { _pause = v; }
    [[nodiscard]] bool Paused() const noexcept { return _pause; }
    [[nodiscard]] float DetailOffset() const noexcept { return _detailOffset; }

    /// "_HeightPower" for k = `_scaleMul` × scale.
    [[nodiscard]] static float HeightPower(float k) noexcept;

    // Made on the first frame.
    [[nodiscard]] const std::shared_ptr<Rv::Mesh>& TerrainMesh() const noexcept { return _terrainMesh; }
    [[nodiscard]] Rv::Camera* OrtoCamera() const noexcept { return _ortoCamera.Get(); }
    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& Heightmap() const noexcept { return _heightmap; }
    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& HeightmapNormal() const noexcept {
        return _heightmapNormal;
    }
    [[nodiscard]] const std::shared_ptr<Rv::Material>& TerrainMaterial() const noexcept { return _terrainMaterial; }

    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& DetailNormal() const noexcept { return _detailNormal; }

    /// A repeating relief of dunes and craters, `size` pixels a side, the same for the same seed.
    [[nodiscard]] static std::shared_ptr<Rv::Texture2D> MakeDetailHeightmap(int size, unsigned seed);
    /// The flat grid: (S+1)² vertices row by row, two triangles per cell.
    [[nodiscard]] static std::shared_ptr<Rv::Mesh> BuildGrid(int segments, float size);

protected:
    void Start() override;
    void Update() override;

private:
    float _speed = 1.0f;
    float _scale = 1.0f;
    float _detailOffset = 0.0f;
    bool _pause = false;
    std::shared_ptr<Rv::Mesh> _terrainMesh;
    Rv::Ref<Rv::Camera> _ortoCamera;
    std::shared_ptr<Rv::RenderTexture> _heightmap;
    std::shared_ptr<Rv::RenderTexture> _heightmapNormal;
    std::shared_ptr<Rv::RenderTexture> _detailNormal;
    std::shared_ptr<Rv::Material> _normalMaterial;
    std::shared_ptr<Rv::Material> _terrainMaterial;
};

/// Renders an input through a material into an output image (used when the textures were made).
class BakeToRenderTexture final : public Rv::Component {
public:
    std::shared_ptr<Rv::Texture> _input;
    std::shared_ptr<Rv::RenderTexture> _output;
    std::shared_ptr<Rv::Material> _material;
    bool _bakeOnAwake = false;

    [[nodiscard]] const std::shared_ptr<Rv::RenderTexture>& Output() const noexcept { return _output; }
    std::shared_ptr<Rv::RenderTexture> Bake();
    std::shared_ptr<Rv::RenderTexture> Bake(std::shared_ptr<Rv::Texture> input);

protected:
    void Awake() override;
};

/// Builds a grid one vertex at a time, to watch how the terrain grid is laid out.
class ProceduralMesh final : public Rv::Component {
public:
    int xSize = 4;
    int ySize = 4;
    std::vector<glm::vec3> vertices;
    std::shared_ptr<Rv::Mesh> mesh;

protected:
    void Awake() override;
};

}  // namespace Tenvar
