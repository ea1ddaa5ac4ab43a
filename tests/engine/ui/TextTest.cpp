#include <filesystem>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/support/UiFixture.h"

namespace Rv::Testing {
namespace {

class TextTest : public UiFixture {
protected:
    Text& Label(std::string content, float width = 2000) {
        RectTransform& rt = MakeRect("Label", *canvasObject, {width, 100});
        return *rt.GetGameObject().AddComponent<Text>([&](Text& t) { t.text = std::move(content); });
    }
    float LineHeight(float size) { return FontLibrary::Instance().LineHeight(FontStyle::Normal, size); }
};

TEST_F(TextTest, PreferredWidthComesFromTheFontsAdvances) {
    const float hello = Label("Hello").PreferredWidth();
    EXPECT_GT(hello, 36.0f * 2);  // real glyphs, not a placeholder
    EXPECT_FLOAT_EQ(Label("HelloHello").PreferredWidth(), 2.0f * hello);
    EXPECT_FLOAT_EQ(Label("<size=72>Hello</size>").PreferredWidth(), 2.0f * hello);
    EXPECT_GT(Label("<b>Hello</b>").PreferredWidth(), hello);  // the bold face is wider
    EXPECT_FLOAT_EQ(Label("").PreferredHeight(), 0.0f);
}

TEST_F(TextTest, WrappingWithinTheRectAddsLines) {
    Text& wide = Label("one two three four five six");
    EXPECT_FLOAT_EQ(wide.PreferredHeight(), LineHeight(36));
    const float oneWord = Label("three").PreferredWidth();
    Text& narrow = Label("one two three four five six", oneWord + 1.0f);
    const TextLayoutResult layout = narrow.Layout();
    EXPECT_GE(layout.lines.size(), 3u);
    EXPECT_FLOAT_EQ(narrow.PreferredHeight(), LineHeight(36) * static_cast<float>(layout.lines.size()));
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, oneWord + 1.0f);
    // A word carried to the next line keeps its letters in order from the line's start.
    for (const TextLine& line : layout.lines) {
        ASSERT_GT(line.count, 0u);
        EXPECT_FLOAT_EQ(layout.glyphs[line.first].x, 0.0f);
        for (size_t i = line.first + 1; i < line.first + line.count; ++i)
            EXPECT_FLOAT_EQ(layout.glyphs[i].x, layout.glyphs[i - 1].x + layout.glyphs[i - 1].advance);
    }
    EXPECT_FLOAT_EQ(layout.lines.back().width, Label("six").PreferredWidth());
    narrow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(narrow.PreferredHeight(), LineHeight(36));
}

TEST_F(TextTest, StylesFromTheSheetChangeTheSize) {
    auto sheet = std::make_shared<TextStyleSheet>();
    sheet->Add(TextStyle::Sized("H1", 72, ParseColor("#4DDF83")));
    Text& heading = Label("<style=\"H1\">Hi</style>");
    heading.styleSheet = sheet;
    EXPECT_FLOAT_EQ(heading.PreferredHeight(), LineHeight(72));
    const TextLayoutResult layout = heading.Layout();
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs[0].style.size, 72.0f);
    EXPECT_NEAR(layout.glyphs[0].style.color.g, 0xDF / 255.0f, 1e-6f);
    heading.text = "<style=\"Missing\">Hi</style>";  // unknown style: plain text
    EXPECT_FLOAT_EQ(heading.PreferredHeight(), LineHeight(36));
}

TEST_F(TextTest, InlineTagsParseAndUnknownTagsStayLiteral) {
    const auto chars = ParseRichText("<color=#FF0000>a</color><i>b</i><line-height=200%>\nc<x>", nullptr, CharStyle{});
    ASSERT_EQ(chars.size(), 7u);  // a, b, newline, c, and the unknown tag as three literal characters
    EXPECT_EQ(chars[0].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(chars[1].style.fontStyle, FontStyle::Italic);
    EXPECT_FLOAT_EQ(chars[3].style.lineHeightScale, 2.0f);
    EXPECT_EQ(chars[4].c, U'<');

    const TextLayoutResult layout = LayoutText(ParseRichText("a<line-height=200%>\nb", nullptr, CharStyle{}), 0);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].height, 2.0f * layout.lines[0].height);
}

TEST_F(TextTest, ChineseCharactersTakeAFullEmAndBreakAnywhere) {
    EXPECT_FLOAT_EQ(Label("你好").PreferredWidth(), 72.0f);
    Text& narrow = Label("你好你好", 80.0f);
    EXPECT_EQ(narrow.Layout().lines.size(), 2u);
}

TEST_F(TextTest, WithoutFontFilesMeasuresWithFixedAdvancesAndWarns) {
    const auto empty = std::filesystem::temp_directory_path() / "redvale-no-fonts";
    std::filesystem::create_directories(empty);
    FontLibrary::Instance().SetSearchRoot(empty);
    EXPECT_TRUE(FontLibrary::Instance().UsesFixedMetrics());
    EXPECT_FLOAT_EQ(Label("ab").PreferredWidth(), 2 * 0.6f * 36.0f);
    EXPECT_TRUE(log.Contains("No font file DejaVuSans.ttf found under " + empty.string() +
                             ": text is measured with fixed advances"));
    FontLibrary::Instance().SetSearchRoot(std::string(FontLibrary::kDefaultSearchRoot));
    std::filesystem::remove_all(empty);
}

// A button's label in every language: shrunk until it breaks no word and fits the button.
TEST_F(TextTest, BestFitShrinksALabelUntilNoWordBreaksAndItFitsItsButton) {
    const float word = Label("DOŚWIADCZENIA").PreferredWidth();
    // A tab narrower than its one word: plain wrapping cuts the word in two.
    Text& plain = Label("DOŚWIADCZENIA", word * 0.6f);
    EXPECT_GE(plain.Layout().lines.size(), 2u);
    Text& fitted = Label("DOŚWIADCZENIA", word * 0.6f);
    fitted.bestFit = true;
    fitted.minFitScale = 0.3f;
    const TextLayoutResult one = fitted.Layout();
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_LE(one.width, word * 0.6f + 0.01f);
    EXPECT_GT(one.width, word * 0.6f * 0.9f) << "shrinks no more than it must";
    EXPECT_NEAR(fitted.FittedScale(), 0.6f, 0.02f);

    // Several words wrap between words, and shrink only when the lines would not fit the height.
    Text& words = Label("RESTART THE EXPERIENCE", word * 0.8f);
    words.bestFit = true;
    const TextLayoutResult wrapped = words.Layout();
    EXPECT_LE(wrapped.height, 100.0f + 0.01f);
    for (const TextLine& line : wrapped.lines) {
        const char32_t last = wrapped.glyphs[line.first + line.count - 1].c;
        const bool endsAWord = line.first + line.count == wrapped.glyphs.size() || last == U' ';
        EXPECT_TRUE(endsAWord) << "a line ends inside a word";
    }
    // A label that already fits keeps its size; one that cannot fit even at the floor stops there.
    Text& fits = Label("OK", 400);
    fits.bestFit = true;
    EXPECT_FLOAT_EQ(fits.FittedScale(), 1.0f);
    Text& floor = Label("DOŚWIADCZENIA", word * 0.1f);
    floor.bestFit = true;
    EXPECT_FLOAT_EQ(floor.FittedScale(), 0.5f);
    // The fitted text's preferred height is what it draws at.
    EXPECT_FLOAT_EQ(fitted.PreferredHeight(), one.height);
}

}  // namespace
}  // namespace Rv::Testing
