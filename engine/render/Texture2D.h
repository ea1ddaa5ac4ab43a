#pragma once
// An image held in memory as 8-bit RGBA, rows from the bottom up (pixel (0, 0) is bottom-left).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace Rv {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend constexpr bool operator==(const Color32&, const Color32&) noexcept = default;
};

[[nodiscard]] Color32 ToColor32(const Color& c) noexcept;
[[nodiscard]] Color ToColor(const Color32& c) noexcept;

class Texture2D : public Texture {
public:
    Texture2D() = default;
    /// A transparent black image; negative sizes count as 0.
    Texture2D(int width, int height);

    /// An image of this size whose pixels `paint` draws the first time any of them is read or
    /// written: a picture made in code costs nothing in a run that never looks at it.
    [[nodiscard]] static std::shared_ptr<Texture2D> PaintedOnFirstUse(int width, int height,
                                                                      std::function<void(Texture2D&)> paint);

    /// Out-of-range coordinates are clamped to the edge; an empty image reads clear.
    [[nodiscard]] Color GetPixel(int x, int y) const noexcept;
    [[nodiscard]] Color32 GetPixel32(int x, int y) const noexcept;
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color) noexcept;
    void SetPixel32(int x, int y, const Color32& color) noexcept;
    void Fill(const Color& color) noexcept;
    [[nodiscard]] std::span<const Color32> GetPixels32() const {
        Paint();
        return _pixels;
    }
    /// Ignored unless `pixels` holds exactly width × height values.
    bool SetPixels32(std::span<const Color32> pixels);
    /// Uploads to the GPU on drawing backends; nothing to do in memory.
    void Apply() noexcept {}
    void Resize(int width, int height);

    /// PNG bytes, top row first as the format wants; empty for an empty image or on failure.
    [[nodiscard]] std::vector<uint8_t> EncodeToPNG() const;
    /// Replaces size and pixels from PNG bytes. Bad data leaves the image unchanged and returns false.
    bool LoadImage(std::span<const uint8_t> png);

private:
    /// Runs the pending painter, if any (once).
    void Paint() const;

    mutable std::vector<Color32> _pixels;  // row-major, bottom row first
    mutable std::function<void(Texture2D&)> _painter;
};

}  // namespace Rv
