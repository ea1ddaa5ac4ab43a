#pragma once
// A headless engine with an event system and one overlay canvas on a 1080 x 1920 screen (scale 1),
// plus helpers to build rectangles and to touch the screen.
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace Rv::Testing {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        events = Make("EventSystem").AddComponent<EventSystem>();
        canvasObject = &MakeCanvas("Canvas", 0);
        canvas = canvasObject->GetComponent<Canvas>();
    }

    GameObject& MakeCanvas(std::string name, int sortingOrder) {
        GameObject& go = Make(std::move(name));
        go.AddComponent<Canvas>([&](Canvas& c) { c.sortingOrder = sortingOrder; });
        go.AddComponent<GraphicRaycaster>();
        return go;
    }

    /// A rectangle with fixed anchors at the parent's centre unless told otherwise.
    RectTransform& MakeRect(std::string name, GameObject& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        GameObject& go = Make(std::move(name), &parent.GetTransform());
        RectTransform& rt = RectTransform::Of(go);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    Image& MakeImage(std::string name, GameObject& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        RectTransform& rt = MakeRect(std::move(name), parent, size, position);
        return *rt.GetGameObject().AddComponent<Image>();
    }

    void Touch(glm::vec2 position, TouchPhase phase, int finger = 0) {
        platform.QueueTouch(finger, position, phase);
        Frame();
    }
    void Tap(glm::vec2 position) {
        Touch(position, TouchPhase::Began);
        Touch(position, TouchPhase::Ended);
    }
    /// A key's press (`down`) or release, then one frame.
    void Key(KeyCode key, bool down) {
        if (down)
            platform.QueueKeyDown(key);
        else
            platform.QueueKeyUp(key);
        Frame();
    }
    /// Down on one frame, up on the next.
    void PressKey(KeyCode key) {
        Key(key, true);
        Key(key, false);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, releases there.
    void DragPath(glm::vec2 from, glm::vec2 to, int steps = 5) {
        Touch(from, TouchPhase::Began);
        for (int i = 1; i <= steps; ++i)
            Touch(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), TouchPhase::Moved);
        Touch(to, TouchPhase::Ended);
    }

    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    /// Screen centre: the canvas origin.
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};
};

}  // namespace Rv::Testing
