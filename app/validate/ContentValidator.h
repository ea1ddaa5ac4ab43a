#pragma once
// `redvale validate`: checks a content folder before it ships. The catalogue must parse and hang
// together (required ids, every referenced page, category, gallery, quiz, question, image and scene
// present), every key the catalogue and the label types need must exist in every language, and
// the style sheet and subtitle files must parse. The app's own labels count too: a label its code
// writes with words in it and no localization key is reported, and every key a label names must
// exist in every language.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Redvale {

/// One fault: the file (relative to the content folder), the field inside it, and what is wrong.
struct ContentProblem {
    std::string file;
    std::string field;
    std::string message;
};

struct CodeLabel;
struct CodePicture;

/// Every problem found in the content folder, in a stable order; empty when it is sound.
[[nodiscard]] std::vector<ContentProblem> ValidateContent(const std::filesystem::path& contentDir);
/// The same against given lists of the app's labels and pictures (the app's own by default).
[[nodiscard]] std::vector<ContentProblem> ValidateContent(const std::filesystem::path& contentDir,
                                                          std::span<const CodeLabel> labels,
                                                          std::span<const CodePicture> pictures = {});

/// Every localization key the content and the app need, each with what needs it.
[[nodiscard]] std::map<std::string, std::string> RequiredLocalizationKeys(const std::filesystem::path& contentDir);

/// "file: field: message" (the field is left out when empty).
[[nodiscard]] std::string FormatProblem(const ContentProblem& problem);

/// The subcommand: `validate [--translations] [--content DIR]`. Prints each problem to `out` (with
/// --translations, the translation report instead); 0 when none, 1 when any (a missing key for the
/// report), 2 for bad arguments.
int RunValidate(std::span<const std::string> args, const std::string& defaultContentDir, std::ostream& out,
                std::ostream& err);

}  // namespace Redvale
