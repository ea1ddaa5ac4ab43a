/*
 * Stores pixels in memory, converts colours between floats and bytes, and reads and writes PNG
 * data through libpng's simplified API. The pixel list always holds width times height entries,
 * which the index arithmetic relies on. A texture may carry a pending painter: reads and
 * single-pixel writes run it first, while operations that replace the whole image discard it. PNG
 * rows run top down and these run bottom up, so both directions flip them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <png.h>

namespace Rv {
namespace {

uint8_t ToByte(float v) noexcept {
    if (!(v > 0.0f)) return 0;  // also NaN
    if (v >= 1.0f) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 and becomes 128, where plain truncation would
    // give 127.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

Color32 ToColor32(const Color& c) noexcept { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(const Color32& c) noexcept {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

Texture2D::Texture2D(int width, int height) : Texture(width, height) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{});
}

std::shared_ptr<Texture2D> Texture2D::PaintedOnFirstUse(int width, int height, std::function<void(Texture2D&)> paint) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->_painter = std::move(paint);
    return texture;
}

void Texture2D::Paint() const {
    if (!_painter) return;
    // Taken first: the painter writes through the setters, which must not paint again.
    const std::function<void(Texture2D&)> painter = std::move(_painter);
    _painter = nullptr;
    // Every texture is made mutable (a painted one by PaintedOnFirstUse); only the pixels change.
    painter(const_cast<Texture2D&>(*this));
}

Color32 Texture2D::GetPixel32(int x, int y) const noexcept {
    Paint();
    // Must come before the clamps, whose upper limit would be -1 for an empty image.
    if (_pixels.empty()) return {};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const noexcept { return ToColor(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, const Color32& color) noexcept {
    // Runs before the write, otherwise a painter still pending would later draw over this pixel.
    Paint();
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = color;
}

void Texture2D::SetPixel(int x, int y, const Color& color) noexcept { SetPixel32(x, y, ToColor32(color)); }

void Texture2D::Fill(const Color& color) noexcept {
    _painter = nullptr;  // every pixel is replaced
    std::fill(_pixels.begin(), _pixels.end(), ToColor32(color));
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // A size mismatch returns before the painter is dropped, so a refused call leaves a pending
    // picture intact.
    if (pixels.size() != _pixels.size()) return false;
    _painter = nullptr;
    std::copy(pixels.begin(), pixels.end(), _pixels.begin());
    return true;
}

void Texture2D::Resize(int width, int height) {
    _painter = nullptr;
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    // The old picture is not kept or scaled; every pixel starts again as transparent black.
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{});
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    Paint();
    if (_pixels.empty()) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride makes the writer start at the last row: our top row.
    const auto stride = -static_cast<png_int_32>(_width * 4);
    png_alloc_size_t size = 0;
    // This libpng macro takes the struct itself and only measures; the second call writes into a
    // buffer of that size and reports the bytes used, to which the result is then trimmed.
    if (!png_image_write_get_memory_size(image, size, 0, _pixels.data(), stride, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, _pixels.data(), stride, nullptr)) return {};
    out.resize(size);
    return out;
}

bool Texture2D::LoadImage(std::span<const uint8_t> png) {
    if (png.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Set after the header is read, this asks libpng to convert whatever the file holds to 8-bit
    // RGBA.
    image.format = PNG_FORMAT_RGBA;
    // Refuse sizes no phone screen or asset has; the header alone would otherwise make a few
    // bytes of file ask for gigabytes of pixels.
    constexpr png_uint_32 kMaxSide = 16384;
    constexpr uint64_t kMaxPixels = uint64_t{4096} * 4096;
    // Both limits apply: 16384 × 1024 is exactly the pixel limit and passes, while 16384 × 2048 is
    // refused although each side is allowed. The 64-bit product cannot wrap.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        uint64_t{image.width} * image.height > kMaxPixels) {
        png_image_free(&image);
        return false;
    }
    // Decodes into a separate buffer, so a failure halfway leaves the current picture, size and
    // painter as they were.
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    const auto stride = -static_cast<png_int_32>(image.width * 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // From here nothing can fail; a painter left in place would draw over the loaded pixels at the
    // next read.
    _painter = nullptr;
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _pixels = std::move(pixels);
    return true;
}

}  // namespace Rv
