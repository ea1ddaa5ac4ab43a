#pragma once
// The hub's sharing service: hands a file, or a photo written to "shared.png" in the app's
// temporary folder, to the platform's share sheet, logs the result and calls back, whatever the
// result. The sheet answers on a later frame.
#include <functional>
#include <string>

#include "core/app/HubService.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Rv {
class Texture2D;
}

namespace Tenvar {

class SharingController final : public Rv::Component, public Engine::IHubService {
public:
    using Action = std::function<void()>;
    static constexpr const char* kPhotoFileName = "shared.png";

    [[nodiscard]] Engine::HubService HubSlot() const noexcept override { return Engine::HubService::Sharing; }

    /// Opens the share sheet with the file at `path`; `onComplete` runs when it has answered.
    void Share(const std::string& path, Action onComplete);
    /// Writes `texture` as a PNG "shared.png" in the temporary folder (replacing an earlier one)
    /// and shares that file. A photo that cannot be written is a failed share.
    void Share(const Rv::Texture2D& texture, Action onComplete);

private:
    Rv::Routine OpenSheet(std::string path, Action onComplete);
    void OnResult(const std::string& result, const std::string& target, const Action& onComplete);
};

}  // namespace Tenvar
