// redvale: the app, in a window when a display is there; see docs/SCRIPTING.md for scripted runs.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "app/runner/ContentLocation.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"
#include "app/validate/ContentValidator.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The content is found from where this executable is, installed or in the build tree.
    const std::string contentDir = Redvale::DefaultContentDir(argc > 0 ? argv[0] : "redvale").string();
    if (!args.empty() && args.front() == "validate")
        return Redvale::RunValidate(std::span(args).subspan(1), contentDir, std::cout, std::cerr);
    Redvale::ParseResult parsed = Redvale::ParseOptions(args, contentDir);
    if (!parsed.error.empty()) {
        std::cerr << parsed.error << " (redvale --help lists the options)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Redvale::UsageText();
        return 0;
    }
    if (parsed.options.listScenes) {
        Redvale::ListScenes(std::cout);
        return 0;
    }
    if (parsed.options.verbs) {
        for (const std::string& verb : Redvale::RunnerVerbs()) std::cout << verb << '\n';
        return 0;
    }
    return Redvale::Run(parsed.options, std::cout, std::cerr);
}
