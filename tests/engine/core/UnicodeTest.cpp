#include <string>

#include <gtest/gtest.h>

#include "engine/core/Unicode.h"

namespace Rv::Unicode {
namespace {

struct CaseRow {
    const char* lower;
    const char* upper;
};

// Every cased letter of the app's languages, in both directions, and words as titles use them.
TEST(Unicode, UpperAndLowerCaseEveryLetterOfTheAppsLanguages) {
    const CaseRow rows[] = {
        {"orzeł wylądował", "ORZEŁ WYLĄDOWAŁ"},
        {"ąćęłńóśźż", "ĄĆĘŁŃÓŚŹŻ"},                       // Polish
        {"áéíóúüñ ¿qué? ¡sí!", "ÁÉÍÓÚÜÑ ¿QUÉ? ¡SÍ!"},        // Spanish
        {"ãõâêôàçéíóú coração", "ÃÕÂÊÔÀÇÉÍÓÚ CORAÇÃO"},     // Portuguese
        {"apollo 11: the eagle", "APOLLO 11: THE EAGLE"},
        {"ｇｅｍｉｎｉ", "ＧＥＭＩＮＩ"},                     // full-width Latin in Chinese text
        {"ǎǐǒǔǘǚǜ", "ǍǏǑǓǗǙǛ"},                             // pinyin tones
        {"ÿ ŷ ő ű", "Ÿ Ŷ Ő Ű"},
        {"αβγ", "ΑΒΓ"},
        {"спутник", "СПУТНИК"},
    };
    for (const CaseRow& row : rows) {
        EXPECT_EQ(ToUpper(row.lower), row.upper) << row.lower;
        EXPECT_EQ(ToLower(row.upper), row.lower) << row.upper;
    }
}

TEST(Unicode, CaselessTextAndBrokenBytesPassThrough) {
    EXPECT_EQ(ToUpper("阿波罗11号登月"), "阿波罗11号登月");
    EXPECT_EQ(ToUpper("<style=\"H1\">x</style>"), "<STYLE=\"H1\">X</STYLE>");
    // Culture-invariant: the sharp s has no single capital; a final sigma becomes sigma.
    EXPECT_EQ(ToUpper("straße"), "STRAßE");
    EXPECT_EQ(ToUpper("ς"), "Σ");
    // A lone continuation byte and a cut-off sequence are kept as they were, around mapped letters.
    const std::string broken = std::string("a\x80") + "ł" + "\xC5";
    EXPECT_EQ(ToUpper(broken), std::string("A\x80") + "Ł" + "\xC5");
}

TEST(Unicode, LengthsCountCodePointsNotBytes) {
    EXPECT_EQ(Length(""), 0u);
    EXPECT_EQ(Length("ORZEŁ"), 5u);
    EXPECT_EQ(std::string("ORZEŁ").size(), 6u);
    EXPECT_EQ(Length("阿波罗"), 3u);
    EXPECT_EQ(Length("🚀!"), 2u);
    EXPECT_EQ(Length("a\x80z"), 3u);           // a malformed byte is one character
    EXPECT_EQ(Length("\xC0\xAF"), 2u);         // an overlong form is not one
    EXPECT_EQ(Prefix("łódź", 2), "łó");
    EXPECT_EQ(Prefix("ab", 5), "ab");
    std::string out;
    for (const char32_t cp : {U'Ł', U'阿', U'🚀', char32_t{0xD800}}) Append(out, cp);
    EXPECT_EQ(out, "Ł阿🚀\uFFFD");
}

TEST(Unicode, LettersAreWordsSymbolsAndNumbersAreNot) {
    for (const char* words : {"Play", "ł", "阿", "ｇ", "Ω", "д"}) EXPECT_TRUE(HasLetter(words)) << words;
    for (const char* symbols : {"", "<", ">", "123/456", "\u00D7", "· — ·", "12:30"})
        EXPECT_FALSE(HasLetter(symbols)) << symbols;
}

}  // namespace
}  // namespace Rv::Unicode
