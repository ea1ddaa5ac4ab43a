/*
 * Checks images held in memory: PNG encoding and decoding, textures painted on demand,
 * screenshots, and render textures with their pool and CPU copies. Pixel row 0 is the bottom of a
 * texture while a PNG starts at the top, so encoding and loading each have to turn the rows over.
 * Several tests count events, such as paints, loans or picture versions, to prove that work is
 * done once or that a change can be noticed. The tests read the results directly and need no
 * window.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

namespace Rv {
namespace {

TEST(Texture2D, PngRoundTripKeepsPixelsAndPutsTheTopRowFirst) {
    Texture2D t(3, 2);
    t.SetPixel32(0, 0, {255, 0, 0, 255});    // bottom-left
    t.SetPixel32(0, 1, {0, 255, 0, 128});    // top-left
    t.SetPixel32(2, 1, {1, 2, 3, 4});
    const auto png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    // Walks as many pixels as t holds, so it relies on the loaded texture having the same size.
    EXPECT_TRUE(std::equal(t.GetPixels32().begin(), t.GetPixels32().end(), back.GetPixels32().begin()));

    // Read by an independent decoder: the file's first pixel is the texture's top-left.
    png_image image;
    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Has to be set between the two read calls: it fixes 4 bytes a pixel, on which the buffer size
    // in the next line depends.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> raw(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr));
    EXPECT_EQ(raw[1], 255);  // green
    EXPECT_EQ(raw[3], 128);
}

TEST(Texture2D, BadPngLeavesTheImageAsItWas) {
    Texture2D t(2, 2);
    t.Fill(ColorWhite);
    // Begins like a PNG and then breaks off, so the decoder has to fail after a promising start.
    const std::vector<uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_EQ(t.Width(), 2);
    EXPECT_EQ(t.GetPixel(1, 1), ColorWhite);
    EXPECT_TRUE(Texture2D().EncodeToPNG().empty());
    t.SetPixel(5, 5, ColorBlack);  // ignored
    // The position is pulled to the nearest pixel, here (1, 0).
    EXPECT_EQ(t.GetPixel(9, -3), ColorWhite);  // clamped read
}

TEST(Texture2D, APaintedTextureIsPaintedOnceWhenFirstUsedAndNotWhenReplacedWhole) {
    int paints = 0;
    // Each pixel stores its own coordinates, so a read at (2, 1) shows both that the painter ran
    // and that x and y were not swapped.
    const auto painter = [&paints](Texture2D& t) {
        ++paints;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) t.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 255});
    };
    const auto read = Texture2D::PaintedOnFirstUse(3, 2, painter);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(paints, 0);
    // The first pixel read starts the painter; asking for the width did not. The whole-array read
    // below then finds the picture ready.
    EXPECT_EQ(read->GetPixel32(2, 1), (Color32{2, 1, 9, 255}));
    EXPECT_EQ(read->GetPixels32()[1], (Color32{1, 0, 9, 255}));
    EXPECT_EQ(paints, 1);

    // A pixel written first lands over the painted picture, not under it.
    const auto written = Texture2D::PaintedOnFirstUse(3, 2, painter);
    written->SetPixel32(0, 0, {7, 7, 7, 7});
    EXPECT_EQ(written->GetPixel32(0, 0), (Color32{7, 7, 7, 7}));
    EXPECT_EQ(written->GetPixel32(1, 1), (Color32{1, 1, 9, 255}));
    EXPECT_EQ(paints, 2);

    const auto filled = Texture2D::PaintedOnFirstUse(3, 2, painter);
    filled->Fill(ColorWhite);
    EXPECT_EQ(filled->GetPixel(2, 1), ColorWhite);
    EXPECT_FALSE(filled->EncodeToPNG().empty());
    // Fill replaces every pixel, so painting first would be wasted, and painting later would wipe
    // out the white.
    EXPECT_EQ(paints, 2);
}

class ScreenCaptureTest : public Testing::EngineFixture {};

TEST_F(ScreenCaptureTest, HeadlessCaptureIsScreenSizedInTheMainCameraColour) {
    // The screen size is global state and has to be set before the capture reads it.
    Application::s.screenWidth = 40;
    Application::s.screenHeight = 60;
    GameObject& go = Make("Main");
    go.SetTag("MainCamera");
    go.AddComponent<Camera>([](Camera& c) {
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = {1, 0, 0, 0};
    });
    const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 40);
    EXPECT_EQ(shot->Height(), 60);
    // The background's alpha is 0, but the screenshot comes out opaque.
    EXPECT_EQ(shot->GetPixel32(20, 30), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(shot->EncodeToPNG().empty());
}

TEST(RenderTexture, TemporariesAreReusedByDescription) {
    auto a = RenderTexture::GetTemporary(64, 64);
    EXPECT_TRUE(a->IsCreated());
    const int lent = RenderTexture::TemporaryCount();
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);  // twice: harmless
    // Compared with the count taken before, so loans left open by other tests do not matter. A
    // second release must not lower it again.
    EXPECT_EQ(RenderTexture::TemporaryCount(), lent - 1);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64), a);
    // The format is part of the description, so a target of equal size but another format cannot
    // be reused.
    EXPECT_NE(RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::R8), a);
}

TEST(RenderTexture, CpuImageCountsEveryNewPictureAndRejectsWrongSizes) {
    RenderTexture target(1920, 1080);
    EXPECT_FALSE(target.CpuImage());
    const std::vector<Color32> red(4 * 2, Color32{255, 0, 0, 255});
    EXPECT_FALSE(target.SetCpuPixels(4, 3, red));  // 8 values for 12 pixels
    EXPECT_FALSE(target.SetCpuPixels(0, 0, {}));
    // Refused pictures must not raise the version, or a drawer would upload again for nothing.
    EXPECT_EQ(target.CpuImageVersion(), 0u);

    ASSERT_TRUE(target.SetCpuPixels(4, 2, red));
    const auto image = target.CpuImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 4);
    EXPECT_EQ(image->GetPixel32(3, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.Width(), 1920);  // the description stays

    // The same size is rewritten in place (a drawer keyed on the image sees only the version).
    const std::vector<Color32> blue(4 * 2, Color32{0, 0, 255, 255});
    ASSERT_TRUE(target.SetCpuPixels(4, 2, blue));
    EXPECT_EQ(target.CpuImage(), image);
    EXPECT_EQ(image->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(target.CpuImageVersion(), 2u);

    // Also 8 pixels, but in another shape, so the image is replaced and not rewritten.
    ASSERT_TRUE(target.SetCpuPixels(2, 4, blue));
    EXPECT_NE(target.CpuImage(), image);
    target.ClearCpuImage();
    EXPECT_FALSE(target.CpuImage());
    // Three accepted pictures and the clearing make 4; clearing counts too, so that a drawer
    // notices the picture has gone.
    EXPECT_EQ(target.CpuImageVersion(), 4u);
}

}  // namespace
}  // namespace Rv
