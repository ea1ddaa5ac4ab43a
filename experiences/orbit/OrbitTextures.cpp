/*
 * Computes both maps pixel by pixel from hashed lattice noise. Each public function hands a colour
 * function of u and v to Painted, which defers the work until the texture is first used. The
 * colour functions layer Fractal, which sums octaves of Noise, which blends Hash values, so the
 * result depends only on coordinates and fixed seeds.
 */
#include "experiences/orbit/OrbitTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace Tenvar::OrbitTextures {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// Integer hash to 0..1: the same picture every run, and no draw from the game's random stream.
float Hash(int x, int y, int seed) noexcept {
    // Unsigned arithmetic wraps on overflow, so a negative cell index such as -1 is valid input.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly; the result spans 0 to 1, both ends included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Smooth(float t) noexcept { return t * t * (3.0f - 2.0f * t); }

// Value noise on a lattice that wraps every `period` cells round the u direction, so the seam
// at u = 0 / 1 does not show.
float Noise(float u, float v, int period, int seed) noexcept {
    // Half as many rows as columns keeps cells square on the 2:1 map: period 6 gives about 42.7
    // pixels each way.
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period) * 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, j, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

float Fractal(float u, float v, int period, int seed) noexcept {
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        // Periods stay whole as they double, 6, 12, 24, 48, so every octave closes at the seam;
        // dividing by norm, 0.9375, restores the 0 to 1 range.
        sum += Noise(u, v, period << octave, seed + octave) * amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

Rv::Color Mix(const Rv::Color& a, const Rv::Color& b, float t) noexcept {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Painted when first drawn (a headless run never draws them).
template <class Paint>
std::shared_ptr<Rv::Texture2D> Painted(Paint paint) {
    return Rv::Texture2D::PaintedOnFirstUse(kWidth, kHeight, [paint](Rv::Texture2D& texture) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / kWidth;
                const float v = (static_cast<float>(y) + 0.5f) / kHeight;
                texture.SetPixel(x, y, paint(u, v));
            }
    });
}

}  // namespace

std::shared_ptr<Rv::Texture2D> Earth() {
    const Rv::Color deep{0.05f, 0.2f, 0.55f, 1.0f}, shallow{0.12f, 0.42f, 0.78f, 1.0f};
    const Rv::Color green{0.22f, 0.55f, 0.2f, 1.0f}, brown{0.58f, 0.48f, 0.28f, 1.0f};
    const Rv::Color ice{0.93f, 0.96f, 1.0f, 1.0f};
    // Colours are captured by value because painting happens after this function has returned.
    return Painted([=](float u, float v) {
        const float latitude = std::abs(v - 0.5f) * 2.0f;  // 0 at the equator, 1 at the poles
        const float land = Fractal(u, v, 6, 11);
        // The coast lies at 0.52, where the sea reaches its palest: (0.52 - 0.3) / 0.22 = 1.
        Rv::Color c = land < 0.52f ? Mix(deep, shallow, (land - 0.3f) / 0.22f)
                                   : Mix(green, brown, (Fractal(u, v, 12, 23) - 0.35f) * 2.5f);
        // The land noise moves the ice edge between latitudes 0.85 and 0.91, making it ragged.
        if (latitude > 0.88f + 0.06f * (land - 0.5f)) c = ice;
        // Thin bands of cloud, stronger away from the equator.
        const float cloud = std::max(0.0f, Fractal(u * 1.0f, v, 10, 37) - 0.58f) * 2.8f;
        // Cloud noise of 0.68 gives 0.28, mixed in at 0.14 on the equator and 0.28 at a pole.
        return Mix(c, ice, cloud * (0.5f + 0.5f * latitude));
    });
}

std::shared_ptr<Rv::Texture2D> Moon() {
    const Rv::Color highland{0.86f, 0.85f, 0.82f, 1.0f}, mare{0.52f, 0.52f, 0.55f, 1.0f};
    const Rv::Color rim{0.9f, 0.9f, 0.88f, 1.0f};
    return Painted([=](float u, float v) {
        Rv::Color c = Mix(mare, highland, (Fractal(u, v, 5, 51) - 0.3f) * 3.0f);
        // Craters: a few cells hold a bowl, darker inside with a bright rim.
        constexpr int cells = 12;
        const float x = u * cells, y = v * cells * 0.5f;
        const int cx = static_cast<int>(x), cy = static_cast<int>(y);
        // A radius is at most 0.43 of a cell, so only craters from adjacent cells can reach this
        // pixel.
        for (int j = cy - 1; j <= cy + 1; ++j)
            for (int i = cx - 1; i <= cx + 1; ++i) {
                // Only the hash takes the wrapped column; the centre keeps i, so a crater crossing
                // the seam stays whole.
                const int wi = ((i % cells) + cells) % cells;
                if (Hash(wi, j, 71) > 0.55f) continue;
                const float px = static_cast<float>(i) + Hash(wi, j, 72), py = static_cast<float>(j) + Hash(wi, j, 73);
                const float radius = 0.18f + 0.25f * Hash(wi, j, 74);
                const float d = std::hypot(x - px, y - py) / radius;
                // The bowl fades out at 0.8 and the rim peaks at 0.9; d = 0.85 mixes in 0.6 * 0.5
                // = 0.3 of rim.
                if (d < 0.8f) c = Mix(c, mare, 0.45f * (1.0f - d / 0.8f));
                else if (d < 1.0f) c = Mix(c, rim, 0.6f * (1.0f - std::abs(d - 0.9f) / 0.1f));
            }
        return c;
    });
}

}  // namespace Tenvar::OrbitTextures
