#pragma once
#include <iosfwd>

#include "app/runner/Options.h"

namespace Redvale {

/// Runs the app headless as the options say, printing the log to `out` and problems to `err`.
/// Exit codes: 0 done, 1 an expectation failed, 2 bad arguments or an unreadable script.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);
/// Runs in a window when `--window` asks or a display is there (and `--headless` does not say
/// otherwise), else headless; same exit codes.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Redvale
