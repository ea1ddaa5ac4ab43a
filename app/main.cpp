// redvale: the app, in a window when a display is there; see docs/SCRIPTING.md for scripted runs.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/validate/ContentValidator.h"

#ifndef REDVALE_DEFAULT_CONTENT_DIR
#define REDVALE_DEFAULT_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "validate")
        return Redvale::RunValidate(std::span(args).subspan(1), REDVALE_DEFAULT_CONTENT_DIR, std::cout, std::cerr);
    Redvale::ParseResult parsed = Redvale::ParseOptions(args, REDVALE_DEFAULT_CONTENT_DIR);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << " (redvale --help lists the options)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Redvale::UsageText();
        return 0;
    }
    return Redvale::Run(parsed.options, std::cout, std::cerr);
}
