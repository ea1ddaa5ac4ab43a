#pragma once
// Glyph bitmaps rasterised with FreeType from the same font files the text metrics use (DejaVu
// Sans, Noto Sans CJK for what it lacks), packed into one single-channel GL texture.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/ui/FontLibrary.h"

namespace Rv {

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::ivec2 size{0};     ///< bitmap pixels
        glm::ivec2 bearing{0};  ///< left, top from the pen position on the baseline
        bool valid = false;
    };

    explicit GlyphAtlas(std::filesystem::path fontRoot = FontLibrary::kDefaultSearchRoot);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph at `pixelSize`, rasterised on first use. When the atlas is full it starts
    /// over, so glyphs fetched earlier in a frame may go stale: call BeginFrame per frame.
    [[nodiscard]] Glyph Get(char32_t c, FontStyle style, int pixelSize);
    void BeginFrame();
    /// The GL texture (GL_R8); 0 before the first upload.
    [[nodiscard]] unsigned Texture() const noexcept { return _texture; }
    [[nodiscard]] bool HasFonts() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::map<std::tuple<char32_t, int, int>, Glyph> _glyphs;
    unsigned _texture = 0;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    bool _fullThisFrame = false;
};

}  // namespace Rv
