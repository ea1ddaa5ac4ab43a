/*
 * Checks SimpleEncrypt and SimpleDecrypt against fixed pairs in both directions, then shows that
 * unusable input gives a failed result with an error text.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/save/EncryptionHelper.h"

namespace Tenvar::SaveSystem {
namespace {

TEST(EncryptionHelper, EncodesUtf16LittleEndianBytesAsPaddedBase64) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // "{}" is the bytes 7B 00 7D 00, hence ewB9AA==; the emoji does not fit 16 bits and takes the
    // surrogate pair D83D DE00, so it fills four bytes too.
    for (const Case& c : {Case{"", ""}, Case{"{}", "ewB9AA=="}, Case{"\xC3\xA9", "6QA="},
                          Case{"\xF0\x9F\x98\x80", "PdgA3g=="},
                          Case{"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "YQDpAKwgPdgA3g=="}}) {
        EXPECT_EQ(EncryptionHelper::SimpleEncrypt(c.text), c.encoded) << c.text;
        const SaveResult<std::string> back = EncryptionHelper::SimpleDecrypt(c.encoded);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(*back.value, c.text);
    }
}

TEST(EncryptionHelper, InvalidUtf8IsReplacedNotDropped) {
    EXPECT_EQ(*EncryptionHelper::SimpleDecrypt(EncryptionHelper::SimpleEncrypt("a\xFF")).value, "a\xEF\xBF\xBD");
}

TEST(EncryptionHelper, DecodingIgnoresLineBreaksAndRejectsWhatIsNotAnEncoding) {
    EXPECT_EQ(*EncryptionHelper::SimpleDecrypt("ewB9\r\nAA==\n").value, "{}");
    // Some entries are valid Base64 but not valid UTF-16: ew== is a single byte, AN4= a lone DE00,
    // Pdg= a lone D83D.
    for (const char* bad : {"ewB9AA=", "ew!9AA==", "ewB=AA==", "e===", "ewB9AA==ewB9AA==", "ew==", "AN4=", "Pdg=",
                            "PdhBAA==", "{\"a\":1}"}) {
        const SaveResult<std::string> r = EncryptionHelper::SimpleDecrypt(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
}

}  // namespace
}  // namespace Tenvar::SaveSystem
