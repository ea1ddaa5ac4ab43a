/*
 * Keeps a process-wide pool of temporary images and the optional CPU picture attached to a render
 * texture. A temporary moves from the free list to the lent list when handed out and back again on
 * release, and is reused only for the same size, depth and format. The free list owns its images,
 * while the lent list merely watches them. Changes to the CPU picture raise a version number that
 * readers can compare.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace Rv {
namespace {

struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    std::vector<std::weak_ptr<RenderTexture>> lent;
};

TemporaryPool& Pool() {
    static TemporaryPool pool;
    return pool;
}

}  // namespace

std::string_view EnumName(RenderTextureFormat f) noexcept {
    switch (f) {
        case RenderTextureFormat::ARGB32: return "ARGB32";
        case RenderTextureFormat::Default: return "Default";
        case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
        case RenderTextureFormat::ARGBFloat: return "ARGBFloat";
        case RenderTextureFormat::RGB111110Float: return "RGB111110Float";
        case RenderTextureFormat::R8: return "R8";
        case RenderTextureFormat::RHalf: return "RHalf";
        case RenderTextureFormat::Depth: return "Depth";
    }
    return "";
}

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), _depth(depth), _format(format) {}

// An image with a zero side stays uncreated; after a release, this marks a valid one as created
// again.
bool RenderTexture::Create() noexcept {
    _created = _width > 0 && _height > 0;
    return _created;
}

bool RenderTexture::SetCpuPixels(int width, int height, std::span<const Color32> pixels) {
    // Multiplied as size_t because the product could overflow int: 50000 × 50000 is 2.5 billion.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    // A size change makes a new object, so holders of the earlier picture keep it intact; at an
    // equal size they see the new pixels.
    if (!_cpuImage || _cpuImage->Width() != width || _cpuImage->Height() != height) {
        _cpuImage = std::make_shared<Texture2D>(width, height);
        _cpuImage->wrapMode = TextureWrapMode::Clamp;
    }
    (void)_cpuImage->SetPixels32(pixels);
    ++_cpuImageVersion;
    return true;
}

void RenderTexture::ClearCpuImage() noexcept {
    if (!_cpuImage) return;
    _cpuImage.reset();
    ++_cpuImageVersion;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    auto& pool = Pool();
    // A borrower that drops its image without returning it leaves an expired entry, cleared here
    // so the lent list does not keep growing.
    std::erase_if(pool.lent, [](const auto& w) { return w.expired(); });
    auto it = std::find_if(pool.free.begin(), pool.free.end(), [&](const auto& t) {
        return t->Width() == width && t->Height() == height && t->Depth() == depth && t->Format() == format;
    });
    std::shared_ptr<RenderTexture> out;
    if (it != pool.free.end()) {
        out = *it;
        pool.free.erase(it);
    } else {
        out = std::make_shared<RenderTexture>(width, height, depth, format);
        out->Create();
    }
    pool.lent.push_back(out);
    return out;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto& pool = Pool();
    const auto it = std::find_if(pool.lent.begin(), pool.lent.end(),
                                 [&](const auto& w) { return w.lock() == texture; });
    if (it == pool.lent.end()) return;  // not a temporary, or given back twice
    pool.lent.erase(it);
    pool.free.push_back(texture);
}

int RenderTexture::TemporaryCount() noexcept {
    auto& pool = Pool();
    return static_cast<int>(std::count_if(pool.lent.begin(), pool.lent.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace Rv
