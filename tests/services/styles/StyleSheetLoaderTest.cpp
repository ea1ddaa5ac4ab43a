// The rich-text style sheet: the shipped file, a bad file's fallback, and what a style expands to.
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "services/styles/StyleSheetLoader.h"
#include "tests/services/support/ContentFolder.h"

namespace Tenvar {
namespace {

class StyleSheetLoaderTest : public Testing::ContentFolderFixture {
protected:
    // Takes a fragment of the text, so a test need not spell out the parser's full message.
    [[nodiscard]] bool ErrorMentions(std::string_view text) const {
        for (const std::string& line : log.Texts(Rv::LogLevel::Error))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(StyleSheetLoaderTest, ShippedSheetHasTheAppsStyles) {
    // The variable must name the folder of shipped content; without it the assertion ends the test
    // before the null pointer is used.
    const char* dir = std::getenv("REDVALE_CONTENT_DIR");
    ASSERT_NE(dir, nullptr);
    // Replaces the empty folder the fixture set up, so Load reads the real sheet.
    Rv::Application::s.contentPath = dir;
    const auto sheet = StyleSheetLoader::Load();
    // A sheet the loader refuses logs an error, so an empty list shows that the file itself was
    // accepted and not replaced by the fallback.
    EXPECT_TRUE(log.Texts(Rv::LogLevel::Error).empty());
    for (const char* name : {"H1", "H2", "H3", "H4", "H4Small", "Body", "P2", "CAPTION", "CAPTION3"})
        EXPECT_NE(sheet->Find(name), nullptr) << name;
}

TEST_F(StyleSheetLoaderTest, StyleExpandsToSizeColourAndWeight) {
    Write("Styles/styles.json",
          R"({"styles": [{"name": "H1", "size": 60, "color": "#4DDF83", "bold": true}, {"name": "Small", "size": 20, "italic": true}]})");
    const auto sheet = StyleSheetLoader::Load();
    // Each letter carries the style in force where it stands; c follows the closing tag and so
    // gets the default passed in.
    const std::vector<Rv::StyledChar> chars =
        Rv::ParseRichText(R"(<style="H1">A</style><style="Small">b</style>c)", sheet.get(), Rv::CharStyle{});
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_FLOAT_EQ(chars[0].style.size, 60.0f);
    EXPECT_EQ(chars[0].style.fontStyle, Rv::FontStyle::Bold);
    // The green byte DF is 223, and 223 / 255 is about 0.875.
    EXPECT_NEAR(chars[0].style.color.g, 0xDF / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(chars[1].style.size, 20.0f);
    EXPECT_EQ(chars[1].style.fontStyle, Rv::FontStyle::Italic);
    EXPECT_FLOAT_EQ(chars[2].style.size, Rv::CharStyle{}.size);
}

TEST_F(StyleSheetLoaderTest, BadFilesLogAndFallBack) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment of the error the loader must log. The later cases spoil a single
    // member, such as a negative size or one too large for a float.
    for (const Case& c : {Case{"", "parse"}, Case{"{\"styles\": 3}", "'styles' must be an array"},
                          Case{"[]", "must be an object"},
                          Case{R"({"styles": [{"name": "H1", "size": -4}]})", "'size'"},
                          Case{R"({"styles": [{"name": "H1", "size": 1e300}]})", "'size'"},
                          Case{R"({"styles": [{"name": "", "size": 4}]})", "'name'"},
                          Case{R"({"styles": [{"name": "H1", "size": 4, "color": "#XYZ"}]})", "'color'"}}) {
        SCOPED_TRACE(c.text);
        log.Clear();
        Write("Styles/styles.json", c.text);
        const auto sheet = StyleSheetLoader::Load();
        EXPECT_TRUE(ErrorMentions(c.reason));
        EXPECT_TRUE(log.Contains("Style sheet file not found Styles/styles.json"));
        ASSERT_NE(sheet->Find("H1"), nullptr);  // the built-in sheet
    }
    // A missing file takes the same fallback as a broken one.
    std::filesystem::remove(contentDir / "Styles/styles.json");
    log.Clear();
    EXPECT_NE(StyleSheetLoader::Load()->Find("Body"), nullptr);
    EXPECT_TRUE(log.Contains("Style sheet file not found Styles/styles.json"));
}

}  // namespace
}  // namespace Tenvar
