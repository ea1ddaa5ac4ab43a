#pragma once
// An image a camera or a blit renders into. Headless runs keep only its description.
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace Rv {

enum class RenderTextureFormat { ARGB32, Default, ARGBHalf, ARGBFloat, RGB111110Float, R8, RHalf, Depth };

std::string_view EnumName(RenderTextureFormat f) noexcept;

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    [[nodiscard]] int Depth() const noexcept { return _depth; }
    [[nodiscard]] RenderTextureFormat Format() const noexcept { return _format; }
    [[nodiscard]] bool IsCreated() const noexcept { return _created; }
    bool Create() noexcept;
    void Release() noexcept { _created = false; }
    /// The next render overwrites every pixel on purpose (no warning about lost content).
    void MarkRestoreExpected() noexcept { ++restoreExpectedCount; }

    /// A pooled image of that description; hand it back with ReleaseTemporary.
    [[nodiscard]] static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                                      RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    /// Temporaries handed out and not yet given back.
    [[nodiscard]] static int TemporaryCount() noexcept;

    bool useMipMap = false;
    bool autoGenerateMips = true;
    int antiAliasing = 1;
    int restoreExpectedCount = 0;
    int renderCount = 0;  ///< renders and blits into this image (headless read-out)

private:
    int _depth;
    RenderTextureFormat _format;
    bool _created = false;
};

}  // namespace Rv
