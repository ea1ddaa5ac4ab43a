#pragma once
// A UI fixture with a panel to hang animators on, and a recorder of fade progress.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "tests/support/UiFixture.h"
#include "ui/animators/UIElementAnimator.h"

namespace Rv::Testing {

class AnimatorFixture : public UiFixture {
protected:
    /// A 400 x 300 panel at the canvas centre.
    GameObject& MakePanel(std::string name = "panel", GameObject* parent = nullptr) {
        return MakeRect(std::move(name), parent ? *parent : *canvasObject, {400.0f, 300.0f}).GetGameObject();
    }
    void Record(UIElementAnimator& a) {
        a.onFadeInUpdate.Subscribe([this](float t) { fadeIn.push_back(t); });
        a.onFadeOutUpdate.Subscribe([this](float t) { fadeOut.push_back(t); });
    }

    std::vector<float> fadeIn;
    std::vector<float> fadeOut;
};

/// A state machine with "Idle", "In" and "Out" states reached by the "Reset", "FadeIn" and
/// "FadeOut" triggers, whose clips are named as given.
inline std::shared_ptr<AnimatorController> FadeController(const std::string& inClip, float inLength,
                                                          const std::string& outClip, float outLength) {
    auto controller = std::make_shared<AnimatorController>("Fade");
    for (const char* trigger : {"Reset", "FadeIn", "FadeOut"})
        controller->parameters.push_back({.name = trigger, .type = AnimatorControllerParameterType::Trigger});
    auto clip = [](const std::string& name, float length) {
        auto c = std::make_shared<AnimationClip>(name);
        c->SetLength(length);
        return std::shared_ptr<const AnimationClip>(c);
    };
    AnimatorControllerLayer layer;
    layer.states.push_back({.name = "Idle", .motion = clip("Idle", 1.0f)});
    layer.states.push_back({.name = "In", .motion = clip(inClip, inLength)});
    layer.states.push_back({.name = "Out", .motion = clip(outClip, outLength)});
    // Each trigger is taken (and used up) from any state, its own included.
    auto on = [](const char* trigger, const char* to) {
        return AnimatorStateTransition{
            .destination = to, .conditions = {{.parameter = trigger}}, .canTransitionToSelf = true};
    };
    layer.anyStateTransitions = {on("Reset", "Idle"), on("FadeIn", "In"), on("FadeOut", "Out")};
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace Rv::Testing
