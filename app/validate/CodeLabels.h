#pragma once
// The labels the app's scene and template builders write: each text as its builder left it,
// before any controller or localization has filled it. A label that shows words must come from
// the language files, so a text with letters and no key is a fault the validator reports.
#include <optional>
#include <string>
#include <vector>

#include "app/validate/TranslationReport.h"

namespace Rv {
class GameObject;
}

namespace Redvale {

struct CodeLabel {
    std::string scene;  ///< the scene (or "<scene>/<template>") that builds it
    std::string path;   ///< object names from the root, '/'-separated
    std::string text;   ///< the text the builder wrote
    std::string key;    ///< the localization key its label shows; empty when none
    /// The label's own fixed box and text settings, when its size is set by its builder alone
    /// (not stretched, fitted to its text or placed by a layout group); what a translation is measured in.
    std::optional<LabelBox> box;
};

/// A picture the app's code names (a sprite its builders give an image), relative to the content folder.
struct CodePicture {
    std::string scene;
    std::string path;  ///< the object
    std::string file;  ///< the picture
};

/// Builds every registered scene of the app and every template its screens spawn, without
/// running a creation hook, and lists their labels. Makes its own engine when none is running;
/// the answer never changes within a process, so it is computed once.
[[nodiscard]] const std::vector<CodeLabel>& AppCodeLabels();
/// The pictures the same builders name.
[[nodiscard]] const std::vector<CodePicture>& AppCodePictures();

/// Appends the labels under `root` (inactive parts included).
void CollectCodeLabels(const std::string& scene, const Rv::GameObject& root, std::vector<CodeLabel>& out);

/// True when the label shows words that no localization key gives it.
[[nodiscard]] bool IsUnlocalized(const CodeLabel& label);

}  // namespace Redvale
