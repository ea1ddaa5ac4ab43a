// The layout check on small screens built for each fault it must see, and on one it must pass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/LayoutCheck.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"

namespace Redvale {
namespace {

class LayoutCheckTest : public Rv::Testing::UiFixture {
protected:
    Rv::Text& Label(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                    const std::string& text) {
        Rv::RectTransform& rt = MakeRect(name, parent, size, position);
        return *rt.GetGameObject().AddComponent<Rv::Text>([&](Rv::Text& t) { t.text = text; });
    }
    Rv::GameObject& ButtonObject(const std::string& name, glm::vec2 size, glm::vec2 position) {
        Rv::Image& face = MakeImage(name, *canvasObject, size, position);
        face.GetGameObject().AddComponent<Rv::Button>();
        return face.GetGameObject();
    }
    static bool Has(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }
    static std::string All(const std::vector<std::string>& problems) {
        std::string out;
        for (const std::string& p : problems) out += p + "\n";
        return out;
    }
};

TEST_F(LayoutCheckTest, ASoundScreenPasses) {
    Label("Title", *canvasObject, {900, 100}, {0, 600}, "APOLLO 11");
    Label("Body", *canvasObject, {900, 300}, {0, 300}, "The lunar module touched down in the Sea of Tranquility.");
    Rv::GameObject& button = ButtonObject("Play", {600, 160}, {0, -300});
    Rv::Text& label = Label("PlayLabel", button, {560, 150}, {0, 0}, "DOŚWIADCZENIA");
    label.bestFit = true;
    // A panel in front hides the text behind it whole: that is a screen over another, not a fault.
    Label("Behind", *canvasObject, {400, 80}, {0, -700}, "Hidden below");
    MakeImage("Sheet", *canvasObject, {600, 200}, {0, -700});
    Frame();
    const std::vector<std::string> problems = CheckLayout();
    EXPECT_TRUE(problems.empty()) << All(problems);
}

TEST_F(LayoutCheckTest, SeesOverlapsCoveredTextsAndTextsCutByButtonsOrTheScreen) {
    Label("First", *canvasObject, {600, 100}, {0, 700}, "Mission control");
    Label("Second", *canvasObject, {600, 100}, {0, 670}, "Lift off");
    Label("Description", *canvasObject, {900, 200}, {0, 300}, "Fire the engine in short bursts.\nTouch down gently.");
    MakeImage("PlayFace", *canvasObject, {900, 100}, {0, 330});  // over the description's last line
    Rv::GameObject& button = ButtonObject("Tab", {200, 100}, {0, -200});
    Label("TabLabel", button, {500, 100}, {0, 0}, "Experiences").horizontalOverflow = Rv::HorizontalWrapMode::Overflow;
    Rv::Text& narrow = Label("Narrow", *canvasObject, {120, 400}, {0, -500}, "DOŚWIADCZENIA");
    (void)narrow;  // without best fit its one word wraps in pieces
    Label("Edge", *canvasObject, {400, 100}, {-500, -850}, "Off the side");
    Label("Cut", *canvasObject, {600, 40}, {0, -700}, "One line\nand a second that does not fit");
    Frame();
    const std::vector<std::string> problems = CheckLayout();
    const std::string all = All(problems);
    EXPECT_TRUE(Has(problems, "'Canvas/First' and 'Canvas/Second' overlap")) << all;
    EXPECT_TRUE(Has(problems, "'Canvas/Description' is partly covered by 'Canvas/PlayFace'")) << all;
    EXPECT_TRUE(Has(problems, "'Canvas/Tab/TabLabel' sticks out of its button")) << all;
    EXPECT_TRUE(Has(problems, "'Canvas/Narrow' breaks a word across lines")) << all;
    EXPECT_TRUE(Has(problems, "'Canvas/Edge' runs off the screen")) << all;
    EXPECT_TRUE(Has(problems, "'Canvas/Cut' is cut off")) << all;
}

// Inside a scroll view's mask a text partly out of view is being scrolled, not cut; nor is one
// passing under a button fixed over the scroll view.
TEST_F(LayoutCheckTest, AScrolledTextPartlyOutOfViewOrUnderAFixedButtonIsNoFault) {
    Rv::Image& view = MakeImage("Scroll", *canvasObject, {1080, 400}, {0, 0});
    view.color.a = 0.0f;
    view.GetGameObject().AddComponent<Rv::ScrollRect>();
    Rv::Image& viewport = MakeImage("Viewport", view.GetGameObject(), {1080, 400}, {0, 0});
    viewport.GetGameObject().AddComponent<Rv::Mask>([](Rv::Mask& m) { m.showMaskGraphic = false; });
    Label("Row", viewport.GetGameObject(), {900, 100}, {0, 180}, "Half above the viewport's top");
    Label("Title", viewport.GetGameObject(), {900, 100}, {0, 0}, "Scrolled under the menu button");
    ButtonObject("Menu", {140, 140}, {0, 0});
    Frame();
    const std::vector<std::string> problems = CheckLayout();
    EXPECT_TRUE(problems.empty()) << All(problems);
}

// Pictures are read as the renderer reads them: from the content folder, a sprite named without
// its ".png" included; one that is not there is reported.
TEST_F(LayoutCheckTest, ReadsPicturesAsTheRendererDoes) {
    const char* content = std::getenv("REDVALE_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    const std::string before = Rv::Application::s.contentPath;
    Rv::Application::s.contentPath = content;
    struct Case {
        const char* name;
        const char* texture;
        bool readable;
    };
    const Case cases[] = {
        {"WithoutExtension", "Textures/Skyreach/Rounded", true},
        {"WithExtension", "Textures/Skyreach/Disc.png", true},
        {"Missing", "Textures/Skyreach/NoSuchPicture", false},
        {"OutsideContent", "../README.md", false},
    };
    float y = 700.0f;
    for (const Case& c : cases) {
        Rv::Image& image = MakeImage(c.name, *canvasObject, {200, 200}, {0, y});
        image.sprite = Rv::Sprite{c.name, {64.0f, 64.0f}, c.texture, {}};
        y -= 300.0f;
    }
    Frame();
    const std::vector<std::string> problems = CheckLayout();
    Rv::Application::s.contentPath = before;
    for (const Case& c : cases)
        EXPECT_EQ(Has(problems, Rv::Str("'", c.texture, "' of 'Canvas/", c.name, "' cannot be read")), !c.readable)
            << c.name << "\n" << All(problems);
}

TEST(PictureDetail, AGradientScoresFlatAndADrawnPictureDoesNot) {
    const int w = 160, h = 100;
    std::vector<unsigned char> gradient(static_cast<size_t>(w * h * 4)), picture;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &gradient[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<unsigned char>(40 + x);
            p[1] = static_cast<unsigned char>(30 + y);
            p[2] = static_cast<unsigned char>(200 - y);
            p[3] = 255;
        }
    picture = gradient;
    for (int y = 0; y < h; ++y)  // a bright disc, as a planet on a sky
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - 100.0, y - 40.0) < 25.0)
                std::fill_n(&picture[static_cast<size_t>((y * w + x) * 4)], 3, static_cast<unsigned char>(250));
    // A white shape on a clear background, to be tinted where it is drawn: its outline is its detail.
    std::vector<unsigned char> shape(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - 80.0, y - 50.0) > 40.0) shape[static_cast<size_t>((y * w + x) * 4 + 3)] = 0;
    EXPECT_LT(PictureDetail(gradient.data(), w, h), 1.0f);
    EXPECT_GT(PictureDetail(picture.data(), w, h), 10.0f);
    EXPECT_GT(PictureDetail(shape.data(), w, h), 10.0f);
    EXPECT_EQ(PictureDetail(nullptr, 0, 0), 0.0f);
}

}  // namespace
}  // namespace Redvale
