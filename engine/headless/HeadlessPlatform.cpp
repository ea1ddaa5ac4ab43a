#include "engine/headless/HeadlessPlatform.h"

#include <atomic>
#include <string>

#include <unistd.h>

namespace Rv {

void HeadlessPlatform::PollInput(InputState& input) {
    for (const Event& e : _events) {
        switch (e.kind) {
            case Kind::KeyDown: input.PressKey(e.key); break;
            case Kind::KeyUp: input.ReleaseKey(e.key); break;
            case Kind::Touch: input.SetTouch(e.finger, e.position, e.phase); break;
        }
    }
    _events.clear();
    input.mouseScrollDelta += _scroll;
    _scroll = glm::vec2(0.0f);
    if (_sensors) {
        input.acceleration = _sensors->acceleration;
        input.gyroAttitude = _sensors->attitude;
        _sensors.reset();
    }
}

std::filesystem::path HeadlessPlatform::MakeTemporaryRoot(const char* prefix) {
    static std::atomic<int> counter{0};
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    // No folder rather than the shared temporary folder: callers remove what they get.
    if (ec) return {};
    for (;;) {
        auto dir = base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++));
        if (std::filesystem::create_directories(dir, ec)) {
            // Data folders are private (a temporary one holds the same save and analytics).
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
            return dir;
        }
        if (ec) return {};
    }
}

}  // namespace Rv
