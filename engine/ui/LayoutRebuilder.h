#pragma once
// The layout pass: widths first (sizes gathered children first, then placed parents first),
// then heights the same way, so a height can depend on the width just given (wrapped text).
// A pass visits only the rectangles marked dirty (RectTransform::MarkLayoutDirty): by a size,
// anchor or child change, an object turned on or off, or a layout component whose inputs
// changed (LayoutInputs).
namespace Rv {

class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `root` and everything below it now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// The pass over the dirty part below `root`; root canvases run it in every late update.
    static void Rebuild(RectTransform& root);

private:
    struct Walk;
    static void Run(RectTransform& root, bool everything);
    static void Clean(RectTransform& rt) noexcept;
};

}  // namespace Rv
