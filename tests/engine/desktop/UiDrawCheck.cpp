// ui_draw_check FILE: opens a window, draws a canvas with a red image, a half-filled green image
// inside a rect mask, a line of text, two sprites named by full paths (one inside the content
// folder, one outside it) and two images showing render textures (one without pixels yet, one
// with a CPU image that changes in place), writes the screenshot and checks the colours landed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/DrawCheck.h"

namespace {

Rv::GameObject& Child(Rv::Scene& scene, const char* name, Rv::Transform& parent, glm::vec2 min, glm::vec2 max) {
    Rv::GameObject& go = scene.CreateObject(name);
    go.GetTransform().SetParent(&parent, false);
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors(min, max);
    rt.SetOffsetMin(glm::vec2(0.0f));
    rt.SetOffsetMax(glm::vec2(0.0f));
    return go;
}

// A blue PNG inside the content folder and the same picture outside it.
struct SpriteFiles {
    std::string inside, outside;
};

SpriteFiles& Files() {
    static SpriteFiles files;
    return files;
}

// The picture a video would leave in its render texture.
std::shared_ptr<Rv::RenderTexture>& VideoTexture() {
    static std::shared_ptr<Rv::RenderTexture> texture;
    return texture;
}

void SetVideoPicture(Rv::Color32 c) {
    const std::vector<Rv::Color32> pixels(16 * 9, c);
    (void)VideoTexture()->SetCpuPixels(16, 9, pixels);
}

std::shared_ptr<const Rv::Material> ShowingTexture(std::shared_ptr<Rv::Texture> texture) {
    auto material = std::make_shared<Rv::Material>("UI/Video");
    material->SetMainTexture(std::move(texture));
    return material;
}

bool WriteBluePng(const std::filesystem::path& path) {
    Rv::Texture2D texture(4, 4);
    texture.Fill(Rv::Color{0, 0, 1, 1});
    const auto bytes = texture.EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

void Build(Rv::Scene& scene) {
    Rv::GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Rv::Canvas>();
    Rv::RectTransform::Of(root);
    Child(scene, "Red", root.GetTransform(), {0.0f, 0.0f}, {0.5f, 0.25f})
        .AddComponent<Rv::Image>([](Rv::Image& i) { i.color = Rv::Color{1, 0, 0, 1}; });
    // Clipped to the upper half of its parent, and filled over the left half only.
    Rv::GameObject& clip = Child(scene, "Clip", root.GetTransform(), {0.5f, 0.5f}, {1.0f, 1.0f});
    clip.AddComponent<Rv::RectMask2D>([](Rv::RectMask2D& m) { m.padding = glm::vec4(0, 0, 0, 0); });
    Child(scene, "Green", clip.GetTransform(), {0.0f, -1.0f}, {1.0f, 1.0f}).AddComponent<Rv::Image>([](Rv::Image& i) {
        i.color = Rv::Color{0, 1, 0, 1};
        i.type = Rv::Image::Type::Filled;
        i.fillMethod = Rv::Image::FillMethod::Horizontal;
        i.SetFillAmount(0.5f);
    });
    Child(scene, "Label", root.GetTransform(), {0.0f, 0.3f}, {1.0f, 0.45f}).AddComponent<Rv::Text>([](Rv::Text& t) {
        t.text = "Redvale <b>bold</b> 火星";
        t.fontSize = 48.0f;
    });
    // Content lookups hand out full paths: the renderer must load those inside the content folder.
    Child(scene, "Inside", root.GetTransform(), {0.0f, 0.5f}, {0.25f, 0.6f}).AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = Rv::Sprite{"inside", {4.0f, 4.0f}, Files().inside, {}};
    });
    Child(scene, "Outside", root.GetTransform(), {0.25f, 0.5f}, {0.5f, 0.6f}).AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = Rv::Sprite{"outside", {4.0f, 4.0f}, Files().outside, {}};
    });
    // Render textures: one nothing was drawn into, one with a picture (drawn over its sprite).
    Child(scene, "NoPicture", root.GetTransform(), {0.5f, 0.0f}, {0.75f, 0.25f}).AddComponent<Rv::Image>([](Rv::Image& i) {
        i.drawMaterial = ShowingTexture(std::make_shared<Rv::RenderTexture>(1920, 1080));
    });
    Child(scene, "Picture", root.GetTransform(), {0.75f, 0.0f}, {1.0f, 0.25f}).AddComponent<Rv::Image>([](Rv::Image& i) {
        i.sprite = Rv::Sprite{"inside", {4.0f, 4.0f}, Files().inside, {}};
        i.drawMaterial = ShowingTexture(VideoTexture());
    });
}

bool Near(const Rv::Color32& c, int r, int g, int b) noexcept {
    return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Rv::Testing::DrawCheck check("ui_draw_check");
    if (!check.Platform()) return 1;
    Rv::DesktopPlatform& platform = *check.Platform();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ui_draw_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "content" / "Galleries");
    Files().inside = (dir / "content" / "Galleries" / "blue.png").string();
    Files().outside = (dir / "blue.png").string();
    if (!WriteBluePng(Files().inside) || !WriteBluePng(Files().outside)) return 1;
    Rv::Application::s.contentPath = (dir / "content").string();
    VideoTexture() = std::make_shared<Rv::RenderTexture>(1920, 1080);
    SetVideoPicture({255, 0, 255, 255});
    {
        Rv::Runtime runtime(platform);
        Rv::SceneManager::RegisterScene("UiDrawCheck", Build);
        runtime.LoadSceneNow("UiDrawCheck", Rv::LoadSceneMode::Single);
        runtime.RunFrames(3);
        const auto shot = check.Shoot(argv[1]);
        if (!shot) return 1;
        const int w = shot->Width(), h = shot->Height();
        auto expect = [&](const char* what, int x, int y, int r, int g, int b) {
            const Rv::Color32 c = shot->GetPixel32(x, y);
            check.Expect(Near(c, r, g, b), std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                               ") is " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                                               std::to_string(c.b));
        };
        expect("the red image", w / 4, h / 8, 255, 0, 0);
        expect("the filled half", w * 5 / 8, h * 3 / 4, 0, 255, 0);
        expect("the unfilled half", w * 7 / 8, h * 3 / 4, 30, 30, 36);
        // Below the mask: the green is clipped.
        check.Expect(!Near(shot->GetPixel32(w * 5 / 8, h * 3 / 8), 0, 255, 0), "the rect mask does not clip");
        expect("the sprite inside the content folder", w / 8, h * 55 / 100, 0, 0, 255);
        expect("the sprite outside the content folder (drawn flat)", w * 3 / 8, h * 55 / 100, 255, 255, 255);
        int lit = 0;  // text: some bright pixels along its band
        for (int x = 0; x < w; ++x)
            for (int y = h * 3 / 10; y < h * 45 / 100; ++y)
                if (shot->GetPixel32(x, y).r > 200 && shot->GetPixel32(x, y).g > 200) ++lit;
        check.Expect(lit >= 50, "no text drawn");
        expect("a render texture without pixels (black)", w * 5 / 8, h / 8, 0, 0, 0);
        expect("a render texture's picture", w * 7 / 8, h / 8, 255, 0, 255);
        // The next picture rewrites the same image in place: its version alone says it changed.
        SetVideoPicture({255, 255, 0, 255});
        runtime.RunFrames(2);
        const auto next = platform.ReadFramebuffer();
        const Rv::Color32 c = next->GetPixel32(w * 7 / 8, h / 8);
        check.Expect(Near(c, 255, 255, 0), "the render texture's next picture is " + std::to_string(c.r) + "," +
                                               std::to_string(c.g) + "," + std::to_string(c.b));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return check.ExitCode();
}
