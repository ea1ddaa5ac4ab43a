/*
 * Finds font files under a folder, rasterises characters with FreeType when they are first asked
 * for, and packs the coverage bitmaps into one single-channel OpenGL texture. Get looks in the
 * cache first; on a miss it picks a face, renders, finds room at the pen position, uploads the
 * pixels and caches the texture coordinates. Glyphs fill rows from left to right, and when the
 * texture is full the cache and pen start over, at most once between two BeginFrame calls. Get and
 * the destructor make OpenGL calls, so both need a current context, while the constructor touches
 * only FreeType and the disk.
 */
#include "engine/desktop/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace Rv {
namespace {

// Indexed by StyleIndex, so the order must match the FontStyle values; entry 0 is also the
// fallback face.
constexpr std::array<const char*, 4> kLatinFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                 "DejaVuSans-BoldOblique.ttf"};
constexpr std::array<const char*, 2> kCjkFiles{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"};

// Searches subfolders too and returns the first exact file name match. The error_code overloads
// keep a missing or unreadable folder from throwing: the search ends and the path comes back
// empty.
std::filesystem::path FindFont(const std::filesystem::path& root, const char* name) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == name) return it->path();
    return {};
}

int StyleIndex(FontStyle s) noexcept { return static_cast<int>(s); }
bool IsBold(FontStyle s) noexcept { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }

}  // namespace

struct GlyphAtlas::Impl {
    FT_Library library = nullptr;
    // A face stays null when its file is missing or can't be opened, so each use tests it first.
    std::array<FT_Face, 4> latin{};
    std::array<FT_Face, 2> cjk{};

    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // would leave these pointers dangling.
    ~Impl() {
        for (FT_Face f : latin)
            if (f) FT_Done_Face(f);
        for (FT_Face f : cjk)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
    FT_Face Open(const std::filesystem::path& root, const char* name) const {
        const auto path = FindFont(root, name);
        FT_Face face = nullptr;
        if (path.empty() || FT_New_Face(library, path.string().c_str(), 0, &face) != 0) return nullptr;
        return face;
    }
};

GlyphAtlas::GlyphAtlas(std::filesystem::path fontRoot) : _impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&_impl->library) != 0) {
        Debug::LogWarning("Desktop text: FreeType failed to start; text is not drawn");
        _impl->library = nullptr;
        return;
    }
    for (size_t i = 0; i < kLatinFiles.size(); ++i) _impl->latin[i] = _impl->Open(fontRoot, kLatinFiles[i]);
    for (size_t i = 0; i < kCjkFiles.size(); ++i) _impl->cjk[i] = _impl->Open(fontRoot, kCjkFiles[i]);
    if (!HasFonts()) Debug::LogWarning("Desktop text: no font file found; text is not drawn");
}

GlyphAtlas::~GlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// Only the two regular faces count, since they are the last resort in Get.
bool GlyphAtlas::HasFonts() const noexcept { return _impl->latin[0] || _impl->cjk[0]; }

// Call once per frame before any Get: it allows the atlas to start over again.
void GlyphAtlas::BeginFrame() { _fullThisFrame = false; }

GlyphAtlas::Glyph GlyphAtlas::Get(char32_t c, FontStyle style, int pixelSize) {
    // Clamped before the key is built, so a request for 300 shares the entry for 256.
    pixelSize = std::clamp(pixelSize, 1, 256);
    const auto key = std::make_tuple(c, StyleIndex(style), pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    if (!_impl->library) return {};

    // The styled Latin face, else regular Latin, else CJK (as the metrics fall back).
    FT_Face face = nullptr;
    for (FT_Face f : {_impl->latin[static_cast<size_t>(StyleIndex(style))], _impl->latin[0]})
        if (f && FT_Get_Char_Index(f, c) != 0) {
            face = f;
            break;
        }
    if (!face)
        for (FT_Face f : {_impl->cjk[IsBold(style) ? 1u : 0u], _impl->cjk[0]})
            if (f && FT_Get_Char_Index(f, c) != 0) {
                face = f;
                break;
            }
    // No face has the character, so FT_Load_Char will render this face's missing-glyph shape.
    if (!face) face = _impl->latin[0] ? _impl->latin[0] : _impl->cjk[0];
    if (!face) return {};
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
        return _glyphs[key] = Glyph{};

    const FT_Bitmap& bmp = face->glyph->bitmap;
    Glyph g;
    g.size = {static_cast<int>(bmp.width), static_cast<int>(bmp.rows)};
    g.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    g.valid = true;
    if (g.size.x == 0 || g.size.y == 0) return _glyphs[key] = g;  // a space
    // A glyph that can't fit even an empty atlas is refused here; starting over would not help it.
    if (g.size.x + 2 > kSize || g.size.y + 2 > kSize) return _glyphs[key] = Glyph{};

    // The next row starts one texel below the tallest glyph of this one: a row at y 1 with height
    // 20 puts the next at 22.
    if (_penX + g.size.x + 1 > kSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + g.size.y + 1 > kSize) {
        // This empty result isn't cached, so the character gets another try in a later frame.
        if (_fullThisFrame) return {};  // starting over twice in a frame would thrash
        _glyphs.clear();
        _penX = _penY = 1;
        _rowHeight = 0;
        _fullThisFrame = true;
    }
    if (!_texture) {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Copy row by row: FreeType's pitch may differ from the width (and may be negative).
    std::vector<uint8_t> pixels(static_cast<size_t>(g.size.x) * static_cast<size_t>(g.size.y));
    for (int y = 0; y < g.size.y; ++y) {
        const unsigned char* row = bmp.buffer + static_cast<std::ptrdiff_t>(y) * bmp.pitch;
        std::copy(row, row + g.size.x, pixels.begin() + static_cast<std::ptrdiff_t>(y) * g.size.x);
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    // The copied rows are tightly packed; with the default alignment of 4, a 5-pixel row would be
    // read as 8 bytes and skew the glyph.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, g.size.x, g.size.y, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const float inv = 1.0f / static_cast<float>(kSize);
    // Texture rows are the bitmap's rows top first, so uvMin.y is the glyph's top.
    g.uvMin = glm::vec2(static_cast<float>(_penX), static_cast<float>(_penY)) * inv;
    g.uvMax = glm::vec2(static_cast<float>(_penX + g.size.x), static_cast<float>(_penY + g.size.y)) * inv;
    // The extra texel keeps linear filtering from picking up the neighbour: a glyph 10 wide at x 1
    // covers 1 to 10, and the next starts at 12.
    _penX += g.size.x + 1;
    _rowHeight = std::max(_rowHeight, g.size.y);
    return _glyphs[key] = g;
}

}  // namespace Rv
