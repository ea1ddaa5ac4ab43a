/*
 * Tells a tap on the scene from a tap on the UI by the current frame's first touch.
 */
#include "experiences/model_scenes/ModelTags.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Tenvar {

bool FirstTouchBeganOffUI() {
    if (Rv::Input::TouchCount() < 1) return false;
    const Rv::Touch touch = Rv::Input::GetTouch(0);
    if (touch.phase != Rv::TouchPhase::Began) return false;
    const Rv::EventSystem* events = Rv::EventSystem::Current();
    // Without an event system no UI can claim the touch.
    return !events || !events->IsPointerOverGameObject(touch.fingerId);
}

}  // namespace Tenvar
