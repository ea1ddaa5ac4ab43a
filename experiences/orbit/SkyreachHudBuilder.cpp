#include "experiences/orbit/SkyreachHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/orbit/SkyreachGameplayView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/WidgetFactory.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

using Names = SkyreachHudNames;

using Widgets::Stretched;

}  // namespace

SkyreachGameplayView& BuildSkyreachGameplayView(Rv::GameObject& canvas) {
    Rv::Runtime::BuildScope scope;
    return AddSkyreachGameplayView(Stretched(Names::View, canvas));
}

SkyreachGameplayView& AddSkyreachGameplayView(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;

    UIButton& engine = Widgets::TextButton(Names::EngineButton, root, {280.0f, 280.0f}, {330.0f, -720.0f}, "ENGINE");
    UIButton& separation =
        Widgets::TextButton(Names::SeparationButton, root, {280.0f, 160.0f}, {-330.0f, -720.0f}, "SEPARATE");

    Rv::GameObject& fuelBar = Widgets::Rect(Names::FuelBar, root, {400.0f, 40.0f}, {0.0f, 800.0f});
    fuelBar.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = {0.0f, 0.0f, 0.0f, 0.4f}; });
    Rv::GameObject& fuelFill = Stretched(Names::FuelFill, fuelBar);
    auto* fuelImage = fuelFill.AddComponent<Rv::Image>([](Rv::Image& i) {
        i.type = Rv::Image::Type::Filled;
        i.fillMethod = Rv::Image::FillMethod::Horizontal;
        i.fillOrigin = 0;
    });

    return *root.AddComponent<SkyreachGameplayView>([&](SkyreachGameplayView& v) {
        v._accelBtn = &engine;
        v._seperationBtn = &separation;
        v._fuelIndicator = fuelImage;
    });
}

}  // namespace Tenvar
