/*
 * Adds the script verb swipeSlideshow, which draws a finger stroke over the slideshow popup.
 * Registration only turns the argument into a direction; the popup is looked up when the stroke
 * asks for its starting point, so a script can be parsed before the popup is on screen. With no
 * popup shown, the callback gives a failure text instead of a point.
 */
#include "app/runner/SlideshowScriptActions.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessPlatform.h"
#include "timeline/slideshow/SlideshowPopupView.h"

namespace Redvale {
namespace {

using nlohmann::json;

SlideshowPopupView* FindShown(Rv::GameObject& go) {
    if (!go.ActiveInHierarchy()) return nullptr;
    // A popup that is active but not visible doesn't end the search: its children are still tried.
    if (auto* popup = go.GetComponent<SlideshowPopupView>(); popup && popup->IsVisible()) return popup;
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        if (auto* found = FindShown(go.GetTransform().GetChild(i)->GetGameObject())) return found;
    return nullptr;
}

SlideshowPopupView* ShownSlideshow() {
    for (Rv::Scene* scene : Rv::SceneManager::LoadedScenes())
        for (int i = 0; i < scene->RootCount(); ++i)
            if (auto* found = FindShown(*scene->GetRoot(i))) return found;
    return nullptr;
}

// A finger stroke across the middle of the screen, far and fast enough to change the picture.
std::unique_ptr<ScriptStep> SwipeSlideshow(float dir) {
    // 0.6 * 1080 = 648 units in 6 frames is 108 a frame.
    constexpr long kFrames = 6;
    return MakeStrokeStep(
        [](std::string& failure) -> std::optional<glm::vec2> {
            if (!ShownSlideshow()) return failure = "no slideshow popup is shown", std::nullopt;
            return ScriptToScreen({540.0f, 960.0f});
        },
        {dir * 0.6f * 1080.0f, 0.0f}, kFrames);
}

}  // namespace

void RegisterSlideshowScriptActions() {
    ScriptActions::Register("swipeSlideshow", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        // Compared as JSON, so a value that isn't a string falls through to the error text.
        if (v == "left") return SwipeSlideshow(-1.0f);
        if (v == "right") return SwipeSlideshow(1.0f);
        e = "swipeSlideshow takes \"left\" or \"right\"";
        return nullptr;
    });
}

}  // namespace Redvale
