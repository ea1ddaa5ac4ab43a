#pragma once
// An image a camera or a blit renders into. Headless runs keep only its description; a source
// that makes its pixels on the CPU (a decoded video) leaves them in the CPU image for a drawing
// backend to show.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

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

    /// The pixels put here on the CPU, sized as their source (not this description); none until then.
    [[nodiscard]] std::shared_ptr<const Texture2D> CpuImage() const noexcept { return _cpuImage; }
    /// Counts every change of the CPU image, so a drawer uploads only a new picture.
    [[nodiscard]] uint64_t CpuImageVersion() const noexcept { return _cpuImageVersion; }
    /// Replaces the CPU image with `width` × `height` pixels, bottom row first. Ignored (false)
    /// unless the sizes are positive and `pixels` holds exactly that many values.
    bool SetCpuPixels(int width, int height, std::span<const Color32> pixels);
    /// Back to no CPU image.
    void ClearCpuImage() noexcept;

private:
    int _depth;
    RenderTextureFormat _format;
    bool _created = false;
    std::shared_ptr<Texture2D> _cpuImage;  // a fresh one when the size changes, else rewritten in place
    uint64_t _cpuImageVersion = 0;
};

}  // namespace Rv
