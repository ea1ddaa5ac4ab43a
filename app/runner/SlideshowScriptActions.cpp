#include "app/runner/SlideshowScriptActions.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/Application.h"
#include "timeline/slideshow/SlideshowPopupView.h"

namespace Redvale {
namespace {

using nlohmann::json;

SlideshowPopupView* FindShown(Rv::GameObject& go) {
    if (!go.ActiveInHierarchy()) return nullptr;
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
class SwipeSlideshow final : public ScriptStep {
public:
    explicit SwipeSlideshow(float dir) : _dir(dir) {}
    StepStatus Tick(ScriptContext& ctx) override {
        const glm::vec2 centre(static_cast<float>(Rv::Screen::Width()) / 2.0f, static_cast<float>(Rv::Screen::Height()) / 2.0f);
        const glm::vec2 by(_dir * 0.6f * static_cast<float>(Rv::Screen::Width()), 0.0f);
        if (_i == 0) {
            if (!ShownSlideshow()) {
                ctx.failure = "no slideshow popup is shown";
                return StepStatus::Failed;
            }
            ctx.platform.QueueTouch(0, centre, Rv::TouchPhase::Began);
        } else if (_i <= kFrames) {
            ctx.platform.QueueTouch(0, centre + by * (static_cast<float>(_i) / kFrames), Rv::TouchPhase::Moved);
        } else {
            ctx.platform.QueueTouch(0, centre + by, Rv::TouchPhase::Ended);
            return StepStatus::Done;
        }
        ++_i;
        return StepStatus::Running;
    }

private:
    static constexpr int kFrames = 6;
    float _dir;
    int _i = 0;
};

}  // namespace

void RegisterSlideshowScriptActions() {
    ScriptActions::Register("swipeSlideshow", [](const json& v, const json&, std::string& e) -> std::unique_ptr<ScriptStep> {
        if (v == "left") return std::make_unique<SwipeSlideshow>(-1.0f);
        if (v == "right") return std::make_unique<SwipeSlideshow>(1.0f);
        e = "swipeSlideshow takes \"left\" or \"right\"";
        return nullptr;
    });
}

}  // namespace Redvale
