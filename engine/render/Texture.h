/*
 * Holds the size, name and sampling settings common to images, leaving the storage of pixels to
 * derived classes.
 */
#pragma once
// Base of every image a material can sample.
#include <string>

namespace Rv {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    Texture() = default;
    // Negative sides become 0 here, so derived classes can size buffers from the stored values.
    Texture(int width, int height) noexcept : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    [[nodiscard]] int Width() const noexcept { return _width; }
    [[nodiscard]] int Height() const noexcept { return _height; }

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    // Derived classes that change these must keep their pixel storage in step.
    int _width = 0;
    int _height = 0;
};

}  // namespace Rv
