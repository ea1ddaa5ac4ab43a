#pragma once
// Draws one frame with OpenGL 3.3 core from the engine's rendering data: the 3D world seen from
// the main camera (through the camera's image effects, when it has any), then every active root
// canvas on top. Draws into its own framebuffer, which the window is blitted from and screenshots
// read back, so a read-back always sees the last finished frame. While it lives it is the
// engine's graphics device: on-demand cameras render into their images and blits run on the GPU,
// each render texture drawn there getting a GPU image of its own. Needs a current GL context for
// its whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ar/ARSimulation.h"
#include "engine/math/Color.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Texture2D.h"

namespace Rv {

class ARPlane;
class ARPointCloud;
class Camera;
class Canvas;
class GameObject;
struct PlacedLine;
class RibbonBuilder;
struct RibbonPoint;
class GlyphAtlas;
struct RoomGeometry;
class Image;
class RawImage;
class RenderTexture;
class Text;

class GlRenderer final : public GraphicsDevice {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the frame into the offscreen target of `width` × `height` pixels.
    void DrawFrame(int width, int height);
    /// Copies the last frame to the window's framebuffer (the caller swaps).
    void PresentToWindow(int windowWidth, int windowHeight);
    /// The last frame as an image (bottom row first); empty before the first frame.
    [[nodiscard]] std::shared_ptr<Texture2D> ReadBack() const;
    /// The last drawn frame into `rgba` (bottom row first, opaque), resized only when the size
    /// changed; false before the first frame.
    bool ReadInto(std::vector<uint8_t>& rgba, int& width, int& height) const;

    void RenderCamera(Camera& camera, std::string_view replacementShader) override;
    void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
              const Material* material, int pass) override;

    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< points: x is the world size
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
    };

private:
    struct TextureEntry {
        std::weak_ptr<const Texture2D> owner;
        unsigned id = 0;
        const void* pixels = nullptr;
        int width = 0, height = 0;
        uint64_t version = 0;
    };

    // The world from the main camera, drawn in passes over the render list: the room (in AR),
    // opaque meshes, see-through meshes, lines and trails, particles, found planes and points.
    struct WorldView {
        const Camera* camera = nullptr;
        glm::mat4 viewProjection{1.0f};
        glm::mat4 sessionToWorld{1.0f};
        glm::vec3 eye{0.0f};
        float pointScale = 1.0f;  ///< pixels per world unit at distance 1, for point sprites
        bool room = false;        ///< the simulated AR room is behind the scene
    };

    // A render texture's picture on the GPU: a colour texture with depth and stencil to draw into.
    struct GpuImage {
        std::weak_ptr<const RenderTexture> owner;
        unsigned texture = 0, fbo = 0, depthStencil = 0;
        int width = 0, height = 0;
        bool drawn = false;  ///< something was rendered or blitted into it
    };

    void EnsureTarget(int width, int height);
    /// The GPU image of `image`, made (or remade) at its size.
    GpuImage& GpuTarget(const std::shared_ptr<RenderTexture>& image);
    /// The GPU picture of `image` once something was drawn into it; else null.
    [[nodiscard]] const GpuImage* GpuPicture(const RenderTexture* image) const;
    /// The main camera's world through its image effects, into the frame's target.
    void DrawWorldThroughEffects(Camera& camera, int width, int height);
    /// Draws `texture` over the whole of the bound target through the blit program.
    void FullScreenPass(unsigned texture, int mode, glm::vec2 step, const glm::vec4& tint);
    /// A render texture's picture: its GPU image once drawn there, else its CPU image; `blank`
    /// when it has neither.
    unsigned RenderTexturePicture(const RenderTexture& texture, unsigned blank);
    void DrawWorld(int width, int height);
    /// Binds a terrain material's normal maps (units 1 and 2) and where its height picture lies.
    void BindTerrainMaps(const Material& material, const glm::vec3& centre);
    [[nodiscard]] unsigned FlatNormal();
    /// Clears, sets the camera's viewport and answers how the world is seen this frame.
    WorldView BeginWorld(int width, int height);
    void SetLights();
    void DrawMeshes(const std::vector<MeshRenderer*>& renderers, const glm::mat4& viewProjection);
    /// Marks the stencil under the passes' openings (before the meshes they mask).
    void DrawStencilOpenings(const glm::mat4& viewProjection);
    void DrawStrips(const WorldView& view);
    void DrawParticles(const WorldView& view);
    void DrawGrid(const glm::mat4& viewProjection);
    void DrawRoom(const glm::mat4& viewProjection, const glm::mat4& sessionToWorld);
    void DrawTrackables(const glm::mat4& viewProjection, float pointScale);
    void DrawCanvases(int width, int height);
    void DrawUiObject(GameObject& object, const glm::mat4& viewProjection, int stencilDepth);
    void DrawImage(const Image& image, const glm::mat4& mvp, float alpha);
    void DrawRawImage(const RawImage& image, const glm::mat4& mvp, float alpha);
    void DrawText(const Text& text, const glm::mat4& mvp, float alpha, float pixelsPerUnit);
    void DrawUiTriangles(std::span<const Vertex> vertices, const glm::mat4& mvp, unsigned texture, int mode);
    void Stream(std::span<const Vertex> vertices, const std::vector<unsigned>* indices);
    /// `version` changes when the pixels were rewritten in place (a render texture's CPU image).
    unsigned Upload(const std::shared_ptr<const Texture2D>& texture, uint64_t version = 0);
    /// A render texture's CPU image; black while it has none.
    unsigned RenderTextureImage(const RenderTexture& texture);
    unsigned SpriteTexture(const std::string& path);
    void DropUnownedTextures();

    unsigned _worldProgram = 0, _pointProgram = 0, _uiProgram = 0, _blitProgram = 0;
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    unsigned _fbo = 0, _colorBuffer = 0, _depthStencil = 0;
    int _width = 0, _height = 0;
    bool _drawn = false;
    unsigned _white = 0;
    std::shared_ptr<const Texture2D> _black;  // made on first use
    std::map<const void*, TextureEntry> _textures;
    std::map<const RenderTexture*, GpuImage> _gpuImages;
    std::shared_ptr<RenderTexture> _sceneImage, _effectImage;  // the main camera's picture and an effect's output
    bool _stencilWriting = false;  // DrawMeshes is marking openings
    bool _flatCasters = false;  // meshes drawn as dark silhouettes (the shadow casters' replacement)
    bool _heightCasters = false;  // meshes drawn as their heights in grey (a terrain's height camera)
    std::shared_ptr<const Texture2D> _flatNormal;  // a normal map of flat ground, made on first use
    std::map<std::string, std::shared_ptr<const Texture2D>> _sprites;  // by path; null when unreadable
    std::unique_ptr<GlyphAtlas> _glyphs;
    std::unique_ptr<RoomGeometry> _room;  // built for `_roomSource`, rebuilt when the room changes
    ARRoom _roomSource;
    RenderPasses _passes;  // refilled each frame, its storage kept
    // Scratch buffers, refilled by each draw: a steady frame draws without allocating.
    std::vector<Vertex> _vertices;
    std::vector<unsigned> _indices;
    std::vector<RibbonPoint> _ribbon;
    std::unique_ptr<RibbonBuilder> _ribbons;
    std::vector<glm::vec3> _linePoints;
    std::vector<glm::vec3> _cloudPoints;
    std::vector<Vertex> _fill, _outline;
    std::vector<Canvas*> _enabledCanvases, _roots;
    std::vector<Vertex> _ui;      // one image's or text's triangles
    std::vector<Vertex> _shapes;  // the masks being drawn, outermost first
    std::vector<PlacedLine> _placed;
};

}  // namespace Rv
