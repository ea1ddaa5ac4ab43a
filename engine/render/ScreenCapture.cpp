/*
 * Answers requests for the current picture, either as a texture, as a PNG file or in a caller's
 * buffer. Each request first tries the installed source and falls back to a headless picture when
 * there is none or it delivers nothing. The texture and buffer paths have separate sources,
 * installed together. The headless pictures share one clear colour, but only the buffer version
 * carries the frame number.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace Rv {
namespace {

Color HeadlessClear() {
    Color clear = ColorBlack;
    // Without a main camera, or when it clears to something other than a solid colour, the picture
    // stays black.
    if (const Camera* main = Camera::Main(); main && main->clearFlags == CameraClearFlags::SolidColor) {
        clear = main->backgroundColor;
        clear.a = 1.0f;  // the screen itself is opaque
    }
    return clear;
}

std::shared_ptr<Texture2D> HeadlessCapture() {
    auto texture = std::make_shared<Texture2D>(Screen::Width(), Screen::Height());
    texture->Fill(HeadlessClear());
    return texture;
}

// Digits 0-9 of a 3 x 5 pixel font, one row of three bits per entry, top row first.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void HeadlessCaptureInto(std::vector<uint8_t>& rgba, int& width, int& height) {
    // At least one pixel each way, so there is always a first row to fill and copy.
    width = std::max(Screen::Width(), 1);
    height = std::max(Screen::Height(), 1);
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != bytes) rgba.resize(bytes);
    const Color32 clear = ToColor32(HeadlessClear());
    // One row by pixel, the others copied from it.
    const size_t row = static_cast<size_t>(width) * 4;
    for (size_t i = 0; i < row; i += 4) {
        rgba[i] = clear.r;
        rgba[i + 1] = clear.g;
        rgba[i + 2] = clear.b;
        rgba[i + 3] = 255;
    }
    for (size_t at = row; at < bytes; at += row) std::memcpy(rgba.data() + at, rgba.data(), row);
    // The frame number near the top left corner, in black or white, whichever stands out.
    const bool light = clear.r + clear.g + clear.b > 3 * 128;
    const uint8_t ink = light ? 0 : 255;
    // The size of one font pixel grows with the picture: a height of 1280 gives 20 screen pixels,
    // and anything below 128 gives 1.
    const int cell = std::max(height / 64, 1);
    std::array<int, 20> digits{};
    int count = 0;
    // Digits come out lowest first, so frame 120 is stored as 0, 2, 1 and read backwards when
    // drawn. The count test lets frame 0 still produce one digit.
    for (int64_t n = std::max<int64_t>(Time::FrameCount(), 0); count == 0 || (n > 0 && count < 20); n /= 10)
        digits[static_cast<size_t>(count++)] = static_cast<int>(n % 10);
    for (int d = 0; d < count; ++d) {
        const auto& glyph = kDigits[static_cast<size_t>(digits[static_cast<size_t>(count - 1 - d)])];
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx) {
                // Bit 2 is the left column: a row value of 6 (binary 110) inks the left and middle
                // cells.
                if (!((glyph[static_cast<size_t>(gy)] >> (2 - gx)) & 1)) continue;
                for (int py = 0; py < cell; ++py)
                    for (int px = 0; px < cell; ++px) {
                        // Each digit takes four cells, three for the glyph and one as a gap, after
                        // a margin of one cell. With 20-pixel cells the second digit starts at x =
                        // 100.
                        const int x = cell * (1 + d * 4 + gx) + px;
                        const int yTop = cell * (1 + gy) + py;
                        if (x >= width || yTop >= height) continue;
                        // Rows are stored bottom up, so the distance from the top is flipped: in a
                        // height of 1280, yTop 20 lands in row 1259.
                        const size_t at = (static_cast<size_t>(height - 1 - yTop) * static_cast<size_t>(width) +
                                           static_cast<size_t>(x)) * 4;
                        rgba[at] = rgba[at + 1] = rgba[at + 2] = ink;
                    }
            }
    }
}

ScreenCapture::Source& CurrentSource() {
    static ScreenCapture::Source source;
    return source;
}

ScreenCapture::IntoSource& CurrentIntoSource() {
    static ScreenCapture::IntoSource source;
    return source;
}

}  // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    const auto& source = CurrentSource();
    if (source)
        if (auto texture = source()) return texture;
    return HeadlessCapture();
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    const std::vector<uint8_t> png = CaptureScreenshotAsTexture()->EncodeToPNG();
    if (png.empty()) return false;
    // If the file cannot be opened, the stream is already in a failed state, the write does
    // nothing and the final test returns false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

void ScreenCapture::CaptureInto(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (const auto& source = CurrentIntoSource(); source && source(rgba, width, height)) return;
    HeadlessCaptureInto(rgba, width, height);
}

void ScreenCapture::SetSource(Source source, IntoSource into) {
    // Both are replaced on every call, so passing only the first source also removes an earlier
    // buffer source.
    CurrentSource() = std::move(source);
    CurrentIntoSource() = std::move(into);
}

}  // namespace Rv
