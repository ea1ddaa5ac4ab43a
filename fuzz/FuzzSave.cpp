// The save file's parser, on both stored forms: plain JSON and Base64 of UTF-16LE. A context that
// parses must survive a write and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/save/EncryptionHelper.h"
#include "core/save/RedvaleSaveManager.h"

namespace {

using Manager = Tenvar::SaveSystem::SaveManager<Tenvar::Engine::RedvaleSaveManager, Tenvar::Engine::RedvaleSaveContext>;

void Check(std::string_view text) {
    const auto parsed = Manager::FromJSON(text);
    if (!parsed) return;
    const std::string written = Manager::ToJSON(*parsed.value);
    const auto reread = Manager::FromJSON(written);
    if (!reread || Manager::ToJSON(*reread.value) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text);
    if (const auto decoded = Tenvar::SaveSystem::EncryptionHelper::SimpleDecrypt(text); decoded) Check(*decoded.value);
    return 0;
}
