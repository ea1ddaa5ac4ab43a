#pragma once
// Glyph metrics from real font files (FreeType), for text measurement. Latin text uses the
// DejaVu Sans family, characters it lacks (Chinese, Japanese) fall back to Noto Sans CJK. When
// no font file is found the library logs one warning and measures with fixed advances, so
// measurement still works on a bare machine.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace Rv {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
std::string_view EnumName(FontStyle s) noexcept;

class FontLibrary {
public:
    static constexpr std::string_view kDefaultSearchRoot = "/usr/share/fonts";

    static FontLibrary& Instance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Where font files are looked for (recursively); drops every loaded face.
    void SetSearchRoot(std::filesystem::path root);
    /// Horizontal advance of `c` at `size` units per em.
    [[nodiscard]] float Advance(char32_t c, FontStyle style, float size);
    /// Distance between baselines of single-spaced lines at `size`.
    [[nodiscard]] float LineHeight(FontStyle style, float size);
    /// How far below the baseline the face's letters reach at `size` (positive).
    [[nodiscard]] float Descent(FontStyle style, float size);
    /// Moves on whenever the fonts change (a new search root), so measured texts measure again.
    [[nodiscard]] uint64_t Generation() const noexcept;
    /// True when no font file was found and fixed advances are in use.
    [[nodiscard]] bool UsesFixedMetrics();

private:
    struct Impl;
    FontLibrary();
    std::unique_ptr<Impl> _impl;
};

/// Characters that take a full em and may break a line on either side (CJK ideographs, kana,
/// Hangul, full-width forms).
[[nodiscard]] bool IsWideCharacter(char32_t c) noexcept;

}  // namespace Rv
