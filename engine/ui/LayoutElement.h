/*
 * Holds sizes that outrank the defaults of the other layout elements on its object. The getters
 * hand the plain fields to the layout pass, and the digest makes a direct write to a field show up
 * at the next check.
 */
#pragma once
// Overrides the sizes a layout reads for its object (priority 1, above graphics' own sizes).
#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Rv {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer, private LayoutInputs {
public:
    // Component is the first base, so it is built before LayoutInputs stores the reference and
    // outlives LayoutInputs' destructor, which still uses it.
    LayoutElement() : LayoutInputs(static_cast<Component&>(*this)) {}

    bool ignoreLayout = false;
    float minWidth = -1.0f;  ///< negative: not set
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    [[nodiscard]] float MinWidth() const override { return minWidth; }
    [[nodiscard]] float PreferredWidth() const override { return preferredWidth; }
    [[nodiscard]] float FlexibleWidth() const override { return flexibleWidth; }
    [[nodiscard]] float MinHeight() const override { return minHeight; }
    [[nodiscard]] float PreferredHeight() const override { return preferredHeight; }
    [[nodiscard]] float FlexibleHeight() const override { return flexibleHeight; }
    [[nodiscard]] int LayoutPriority() const override { return layoutPriority; }
    // A disabled element no longer takes its object out of the layout.
    [[nodiscard]] bool IgnoreLayout() const override { return ignoreLayout && IsActiveAndEnabled(); }

private:
    // A new field that affects layout must be added here, or setting it triggers no pass.
    [[nodiscard]] uint64_t LayoutInputsDigest() const override {
        return LayoutDigest()
            .Add(IsActiveAndEnabled()).Add(ignoreLayout).Add(minWidth).Add(minHeight).Add(preferredWidth)
            .Add(preferredHeight).Add(flexibleWidth).Add(flexibleHeight).Add(layoutPriority)
            .Value();
    }
};

}  // namespace Rv
