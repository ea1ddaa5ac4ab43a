/*
 * Measures text by asking FreeType for glyph advances, line heights and descents in ems, then
 * scaling them by the requested size. A query resolves its style to a latin face and, where that
 * gives no answer, to a CJK face; files are found by one scan of the search root, and results,
 * failures included, are cached. Changing the root clears the caches and raises the generation
 * number, so callers can tell that stored measurements are stale. With neither face, fixed
 * fractions of the size are used. Measuring calls write to the caches without a lock, so threads
 * must not overlap in them.
 */
#include "engine/ui/FontLibrary.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Rv {

namespace {

constexpr float kFixedAdvance = 0.6f;  // of the size, for narrow characters without a font
constexpr float kFixedLineHeight = 1.2f;

// Indexed by the numeric value of FontStyle, so the order must follow the enumerators: Bold is 1
// and picks DejaVuSans-Bold.ttf.
constexpr std::array<const char*, 4> kLatinFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                 "DejaVuSans-BoldOblique.ttf"};
// Cjk picks index 1 for the two bold styles and 0 otherwise, so italic text uses the regular file.
constexpr std::array<const char*, 2> kCjkFiles{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"};

bool IsBold(FontStyle s) noexcept { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }

// One loaded face, measured in its own design units (no hinting, so results are exact and the
// same at every size).
struct Face {
    FT_Face face = nullptr;
    float unitsPerEm = 1.0f;
    float lineHeight = 1.0f;  // in ems
    float descent = 0.2f;     // in ems, below the baseline
    std::unordered_map<char32_t, float> advances;  // in ems; negative: no glyph

    // Asks FreeType once per character and remembers the answer, with -1 for a missing glyph so
    // that misses are cached too. With 2048 units per em, an advance of 1024 is stored as 0.5,
    // which Advance turns into 10 at size 20.
    std::optional<float> AdvanceEm(char32_t c) {
        if (auto it = advances.find(c); it != advances.end())
            return it->second >= 0.0f ? std::optional<float>(it->second) : std::nullopt;
        float em = -1.0f;
        // Index 0 means the face doesn't map the character. Loading it would yield the
        // missing-glyph box and keep Advance from trying the CJK face.
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0)
            em = static_cast<float>(face->glyph->advance.x) / unitsPerEm;
        advances.emplace(c, em);
        return em >= 0.0f ? std::optional<float>(em) : std::nullopt;
    }
};

}  // namespace

struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::filesystem::path root{kDefaultSearchRoot};
    bool scanned = false;
    bool warned = false;
    std::unordered_map<std::string, std::filesystem::path> files;  // file name -> path
    // Owns the faces; the pointers in Resolved only borrow them. A null entry stops a failed file
    // from being tried again before the next DropFaces.
    std::unordered_map<std::string, std::unique_ptr<Face>> faces;   // file name -> face (null: failed)
    // The faces each style resolves to, looked up once (a lookup builds a file-name string).
    struct Resolved {
        // The flags are separate from the pointers because null is a valid, final result.
        bool anyLatinDone = false;
        bool cjkDone = false;
        Face* anyLatin = nullptr;
        Face* cjk = nullptr;
    };
    std::array<Resolved, 4> resolved{};
    uint64_t generation = 1;

    ~Impl() {
        // Faces go first: FT_Done_FreeType destroys the faces of its library, so releasing one
        // afterwards would touch freed memory.
        DropFaces();
        if (library) FT_Done_FreeType(library);
    }

    // Face has no destructor that releases its FreeType handle, so this must happen before the map
    // is cleared. The resolved pointers are reset along with it, as they would dangle. The
    // FreeType library stays open for later loads.
    void DropFaces() {
        for (auto& [name, f] : faces)
            if (f && f->face) FT_Done_Face(f->face);
        faces.clear();
        files.clear();
        resolved = {};
        ++generation;
        scanned = false;
        warned = false;
    }

    void Scan() {
        if (scanned) return;
        // Set before the work, so a missing root is not searched again until DropFaces.
        scanned = true;
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) return;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.emplace(it->path().filename().string(), it->path());
    }

    Face* Load(const char* fileName) {
        if (auto it = faces.find(fileName); it != faces.end()) return it->second.get();
        Scan();
        std::unique_ptr<Face> loaded;
        if (auto it = files.find(fileName); it != files.end()) {
            if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
            FT_Face ft = nullptr;
            if (library && FT_New_Face(library, it->second.c_str(), 0, &ft) == 0) {
                loaded = std::make_unique<Face>();
                loaded->face = ft;
                // Guards the divisions below against faces that report no em size.
                loaded->unitsPerEm = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
                loaded->lineHeight = static_cast<float>(ft->height) / loaded->unitsPerEm;
                if (!(loaded->lineHeight > 0.0f)) loaded->lineHeight = kFixedLineHeight;
                // FreeType gives depths below the baseline as negative numbers, so the sign is
                // flipped: -512 of 2048 units becomes 0.25. Otherwise the default stays.
                if (ft->descender < 0) loaded->descent = static_cast<float>(-ft->descender) / loaded->unitsPerEm;
            }
        }
        Face* raw = loaded.get();
        // Failures are stored as null. Moving the unique_ptr leaves the Face at its address, so
        // the raw pointer taken above stays valid.
        faces.emplace(fileName, std::move(loaded));
        return raw;
    }

    Face* Latin(FontStyle s) { return Load(kLatinFiles[static_cast<size_t>(s)]); }
    Face* Cjk(FontStyle s) {
        Resolved& r = resolved[static_cast<size_t>(s)];
        if (!r.cjkDone) {
            Face* f = Load(kCjkFiles[IsBold(s) ? 1 : 0]);
            r.cjk = f ? f : Load(kCjkFiles[0]);
            r.cjkDone = true;
        }
        return r.cjk;
    }
    Face* AnyLatin(FontStyle s) {
        Resolved& r = resolved[static_cast<size_t>(s)];
        if (!r.anyLatinDone) {
            Face* f = Latin(s);
            r.anyLatin = f ? f : Latin(FontStyle::Normal);
            r.anyLatinDone = true;
        }
        return r.anyLatin;
    }

    void WarnFixed() {
        if (warned) return;
        warned = true;
        Debug::LogWarning(Str("No font file ", kLatinFiles[0], " found under ", root.string(),
                              ": text is measured with fixed advances"));
    }
};

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

void FontLibrary::SetSearchRoot(std::filesystem::path root) {
    _impl->DropFaces();
    _impl->root = std::move(root);
}

float FontLibrary::Advance(char32_t c, FontStyle style, float size) {
    if (Face* latin = _impl->AnyLatin(style))
        if (auto em = latin->AdvanceEm(c)) return *em * size;
    if (Face* cjk = _impl->Cjk(style))
        if (auto em = cjk->AdvanceEm(c)) return *em * size;
    if (Face* latin = _impl->AnyLatin(style)) {
        // Neither face has it: the latin face's missing-glyph box.
        if (FT_Load_Glyph(latin->face, 0, FT_LOAD_NO_SCALE) == 0)
            return static_cast<float>(latin->face->glyph->advance.x) / latin->unitsPerEm * size;
    }
    // A face may exist and still give no advance; that case uses the fixed value without a
    // warning. At size 20 a wide character gets 20 and a narrow one 12.
    if (!_impl->AnyLatin(style) && !_impl->Cjk(style)) _impl->WarnFixed();
    return (IsWideCharacter(c) ? 1.0f : kFixedAdvance) * size;
}

float FontLibrary::LineHeight(FontStyle style, float size) {
    if (Face* latin = _impl->AnyLatin(style)) return latin->lineHeight * size;
    if (Face* cjk = _impl->Cjk(style)) return cjk->lineHeight * size;
    _impl->WarnFixed();
    return kFixedLineHeight * size;
}

float FontLibrary::Descent(FontStyle style, float size) {
    if (Face* latin = _impl->AnyLatin(style)) return latin->descent * size;
    if (Face* cjk = _impl->Cjk(style)) return cjk->descent * size;
    // The part of the fixed line height beyond one em: 0.2 em, or 4 at size 20.
    return (kFixedLineHeight - 1.0f) * size;
}

uint64_t FontLibrary::Generation() const noexcept { return _impl->generation; }

bool FontLibrary::UsesFixedMetrics() {
    return !_impl->AnyLatin(FontStyle::Normal) && !_impl->Cjk(FontStyle::Normal);
}

bool IsWideCharacter(char32_t c) noexcept {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

std::string_view EnumName(FontStyle s) noexcept {
    switch (s) {
        case FontStyle::Normal: return "Normal";
        case FontStyle::Bold: return "Bold";
        case FontStyle::Italic: return "Italic";
        case FontStyle::BoldAndItalic: return "BoldAndItalic";
    }
    return "";
}

}  // namespace Rv
