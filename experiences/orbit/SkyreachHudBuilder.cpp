#include "experiences/orbit/SkyreachHudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "experiences/orbit/SkyreachGameplayView.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIImage.h"
#include "ui/widgets/UIText.h"

namespace Tenvar {
namespace {

using Names = SkyreachHudNames;

Rv::GameObject& Child(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
}

Rv::GameObject& Stretched(const std::string& name, Rv::GameObject& parent) {
    Rv::GameObject& go = Rv::GameObject::Create(name, &parent.GetTransform());
    Rv::RectTransform& rt = Rv::RectTransform::Of(go);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    return go;
}

UIButton& Button(const std::string& name, Rv::GameObject& parent, glm::vec2 size, glm::vec2 position,
                 const std::string& text) {
    Rv::GameObject& go = Child(name, parent, size, position);
    go.AddComponent<Rv::Image>([](Rv::Image& i) { i.color = {1.0f, 1.0f, 1.0f, 0.35f}; });
    // The button first: lookups by object take the first element of the object as its widget.
    auto* button = go.AddComponent<UIButton>();
    go.AddComponent<UIImage>();
    Rv::GameObject& label = Stretched(name + "Label", go);
    label.AddComponent<Rv::Text>([&](Rv::Text& t) {
        t.text = text;
        t.alignment = Rv::TextAnchor::MiddleCenter;
    });
    label.AddComponent<UIText>();
    return *button;
}

}  // namespace

SkyreachGameplayView& BuildSkyreachGameplayView(Rv::GameObject& canvas) {
    Rv::Runtime::BuildScope scope;
    return AddSkyreachGameplayView(Stretched(Names::View, canvas));
}

SkyreachGameplayView& AddSkyreachGameplayView(Rv::GameObject& root) {
    Rv::Runtime::BuildScope scope;

    UIButton& engine = Button(Names::EngineButton, root, {280.0f, 280.0f}, {330.0f, -720.0f}, "ENGINE");
    UIButton& separation =
        Button(Names::SeparationButton, root, {280.0f, 160.0f}, {-330.0f, -720.0f}, "SEPARATE");

    Rv::GameObject& fuelBar = Child(Names::FuelBar, root, {400.0f, 40.0f}, {0.0f, 800.0f});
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
