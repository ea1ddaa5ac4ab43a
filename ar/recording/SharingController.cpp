/*
 * Passes files to the platform's share sheet and reports the outcome to the caller. The texture
 * variant encodes and writes a PNG, then continues through the path variant, which starts a
 * routine that opens the sheet. Both a sheet's answer and a failed write end in OnResult, which
 * logs and runs the callback.
 */
#include "ar/recording/SharingController.h"

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Storage.h"

namespace Tenvar {

void SharingController::Share(const std::string& path, Action onComplete) {
    StartRoutine(OpenSheet(path, std::move(onComplete)));
}

// Path and callback are taken by value because the routine resumes after Share has returned, when
// references to its arguments could dangle.
Rv::Routine SharingController::OpenSheet(std::string path, Action onComplete) {
    // The sheet opens over the frame that asked for it and answers after it.
    co_await Rv::WaitForNextFrame{};
    Rv::ShareRequest request;
    request.files.push_back(path);
    const Rv::Ref<SharingController> self(this);
    request.onResult = [self, onComplete](Rv::ShareResult result, const std::string& target) {
        // Once this component is gone, an answer is dropped and the callback is not run.
        if (self) self->OnResult(std::string(Rv::EnumName(result)), target, onComplete);
    };
    Rv::ShareSheet::Current().Open(std::move(request));
}

void SharingController::OnResult(const std::string& result, const std::string& target, const Action& onComplete) {
    Rv::Debug::Log("Share result: " + result + ", selected app: " + target);
    if (onComplete) onComplete();
}

void SharingController::Share(const Rv::Texture2D& texture, Action onComplete) {
    const std::filesystem::path folder(Rv::Application::TemporaryCachePath());
    const std::filesystem::path path = folder / kPhotoFileName;
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::string error = png.empty() ? std::string("the photo could not be encoded") : std::string();
    if (error.empty()) {
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        // The view carries its length, so zero bytes inside the PNG do not cut it short. The
        // fallback text matters because an empty `error` means success below.
        if (!Rv::Storage::WriteAllTextAtomic(path, bytes, &error) && error.empty()) error = "write failed";
    }
    if (!error.empty()) {
        Rv::Debug::LogError(Rv::Str("Cannot write the photo ", path.string(), ": ", error));
        // On this path the callback runs before Share returns, not on a later frame.
        OnResult(std::string(Rv::EnumName(Rv::ShareResult::Failed)), "", onComplete);
        return;
    }
    Share(path.string(), std::move(onComplete));
}

}  // namespace Tenvar
