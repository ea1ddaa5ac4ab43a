#pragma once
// Hands web addresses to the desktop's URL opener (xdg-open), started directly with the address as
// its one argument: no shell ever reads the address.
#include <string>

namespace Rv {

/// Starts `xdg-open url` and does not wait for it; false (and logged) when it cannot start.
bool OpenUrlWithDesktop(const std::string& url);

}  // namespace Rv
