#pragma once
// Read-only data shipped with the app, addressed by paths relative to the content folder.
#include <string_view>

#include "engine/storage/Storage.h"

namespace Rv {

class Resources {
public:
    /// Reads a file under Application::ContentPath(). Absolute paths and paths that climb out of
    /// the content folder ("..") are refused with a reason, never read.
    [[nodiscard]] static TextResult LoadText(std::string_view relativePath);
};

}  // namespace Rv
