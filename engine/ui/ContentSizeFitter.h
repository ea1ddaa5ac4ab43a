#pragma once
// Sizes its own rectangle to the minimum or preferred size of what is on the object (a text, or
// a layout group's children).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Rv {

class ContentSizeFitter final : public Component, public ILayoutSelfController, private LayoutInputs {
public:
    ContentSizeFitter() : LayoutInputs(static_cast<Component&>(*this)) {}

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void Awake() override;

private:
    void Fit(int axis);
    [[nodiscard]] uint64_t LayoutInputsDigest() const override {
        return LayoutDigest().Add(IsActiveAndEnabled()).Add(horizontalFit).Add(verticalFit).Value();
    }
};

std::string_view EnumName(ContentSizeFitter::FitMode m) noexcept;

}  // namespace Rv
