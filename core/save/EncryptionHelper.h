#pragma once
// The save file's encoded form: Base64 (standard alphabet, padded) of the text's UTF-16LE bytes.
// It hides the text from a casual look; it is not encryption in any cryptographic sense.
#include <string>
#include <string_view>

#include "core/save/SaveResult.h"

namespace Tenvar::SaveSystem {

class EncryptionHelper {
public:
    /// UTF-8 text in, Base64 out. Invalid UTF-8 sequences become U+FFFD.
    [[nodiscard]] static std::string SimpleEncrypt(std::string_view text);
    /// The reverse: the UTF-8 text, or why the input is not a valid encoding (bad Base64, an odd
    /// number of bytes, a broken surrogate pair). Whitespace between Base64 characters is ignored.
    [[nodiscard]] static SaveResult<std::string> SimpleDecrypt(std::string_view text);
};

}  // namespace Tenvar::SaveSystem
