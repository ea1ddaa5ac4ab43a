#pragma once
// What the share screen shows: a captured photo or a recorded video; exactly one is set.
#include <memory>
#include <string>

namespace Rv {
class Texture2D;
}

struct ShareViewParams {
    std::shared_ptr<Rv::Texture2D> texture;  ///< the captured photo, or none
    std::string videoPath;                   ///< the recorded video, or empty
};
