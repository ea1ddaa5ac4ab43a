#pragma once
// The layout pass: widths first (sizes gathered children first, then placed parents first),
// then heights the same way, so a height can depend on the width just given (wrapped text).
namespace Rv {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }
    /// The pass itself; root canvases run it in every late update.
    static void Rebuild(RectTransform& root);
};

}  // namespace Rv
