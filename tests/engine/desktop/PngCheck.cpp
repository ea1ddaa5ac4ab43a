// png_check FILE WIDTH HEIGHT: exit 0 when FILE is a PNG of that size that is not blank.
#include <fstream>
#include <iostream>
#include <iterator>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

int main(int argc, char** argv) {
    // Exit code 2 means the command was called wrongly; 1 means the file failed a check.
    if (argc != 4) {
        std::cerr << "usage: png_check FILE WIDTH HEIGHT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "png_check: no file '" << argv[1] << "'\n";
        return 1;
    }
    // Stream buffer iterators take the bytes as they are, whereas formatted extraction would skip
    // those that look like white space.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Rv::Texture2D image;
    if (!image.LoadImage(bytes)) {
        std::cerr << "png_check: '" << argv[1] << "' is not a readable PNG\n";
        return 1;
    }
    const int width = std::stoi(argv[2]), height = std::stoi(argv[3]);
    if (image.Width() != width || image.Height() != height) {
        std::cerr << "png_check: size " << image.Width() << "x" << image.Height() << ", expected " << width << "x"
                  << height << "\n";
        return 1;
    }
    // Blank: one colour, or one colour nearly everywhere (a cleared screen with a speck on it).
    std::map<uint32_t, size_t> colours;
    const auto pixels = image.GetPixels32();
    // Each pixel packs into one RGBA key. The casts keep the shift unsigned, and pixels differing
    // only in alpha count as different colours.
    for (const Rv::Color32& p : pixels)
        ++colours[static_cast<uint32_t>(p.r) << 24 | static_cast<uint32_t>(p.g) << 16 |
                  static_cast<uint32_t>(p.b) << 8 | p.a];
    size_t most = 0;
    for (const auto& [colour, count] : colours) most = std::max(most, count);
    // Whole-number arithmetic for "over 95%": of 57600 pixels, 54720 of one colour still pass and
    // 54721 fail.
    if (colours.size() < 2 || most * 100 > pixels.size() * 95) {
        // An image without pixels has 0 colours and also lands here, so the divisor is kept at 1
        // or more.
        std::cerr << "png_check: '" << argv[1] << "' is blank (" << colours.size() << " colours, the commonest on "
                  << most * 100 / std::max<size_t>(pixels.size(), 1) << "% of it)\n";
        return 1;
    }
    std::cout << "png_check: " << width << "x" << height << ", " << colours.size() << " colours\n";
    return 0;
}
