/*
 * Turns the first touch into onClick by casting a ray from the main camera at both press and
 * release. _pressedFinger carries the press from one Update to the later one that sees the
 * release, and -1 means no press is held. SetInteractable keeps the flag and the collider in step,
 * and both must be on for a hit.
 */
#include "ui/world/WorldSpaceButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "ui/highlight/MaterialHighlight.h"

void WorldSpaceButton::Awake() {
    if (!_collider) _collider = Rv::Ref<Rv::Collider>(GetGameObject().GetComponent<Rv::Collider>());
    if (!_highlight) _highlight = Rv::Ref<MaterialHighlight>(GetGameObject().GetComponent<MaterialHighlight>());
    // Runs after the collider lookup so that the starting state reaches a collider found there
    // too.
    SetInteractable(_isInteractableOnAwake);
    if (visibleOnlyHighlighted) GetGameObject().SetActive(false);
}

void WorldSpaceButton::SetInteractable(bool val) {
    _isInteractable = val;
    if (Rv::Collider* c = _collider.Get()) c->SetEnabled(val);
}

void WorldSpaceButton::EnableHighlight() {
    // The object is switched on before the pulse starts; DisableHighlight goes in reverse order.
    if (visibleOnlyHighlighted) GetGameObject().SetActive(true);
    if (MaterialHighlight* h = _highlight.Get()) h->EnablePulseHighlight();
}

void WorldSpaceButton::DisableHighlight() {
    if (MaterialHighlight* h = _highlight.Get()) h->DisablePulseHighlight();
    if (visibleOnlyHighlighted) GetGameObject().SetActive(false);
}

bool WorldSpaceButton::OverUi(int fingerId) {
    const Rv::EventSystem* events = Rv::EventSystem::Current();
    return events && events->IsPointerOverGameObject(fingerId);
}

bool WorldSpaceButton::HitsMe(glm::vec2 screenPoint) const {
    const Rv::Camera* camera = Rv::Camera::Main();
    const Rv::Collider* mine = _collider.Get();
    if (!camera || !mine || !mine->Enabled()) return false;
    Rv::RaycastHit hit;
    // The hit must be this button's own collider, so a ray that reports another object counts as a
    // miss.
    return Rv::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)), hit) && hit.collider == mine;
}

void WorldSpaceButton::Update() {
    if (!_isInteractable || Rv::Input::TouchCount() == 0) return;
    const Rv::Touch t = Rv::Input::GetTouch(0);
    switch (t.phase) {
        case Rv::TouchPhase::Began:
            // A tap on the UI over the button belongs to the UI.
            _pressedFinger = (!OverUi(t.fingerId) && HitsMe(t.position)) ? t.fingerId : -1;
            break;
        case Rv::TouchPhase::Ended:
            // A press that slides off before release fails HitsMe, and one that began elsewhere
            // fails the finger test.
            if (_pressedFinger == t.fingerId && HitsMe(t.position)) onClick.Raise();
            _pressedFinger = -1;
            break;
        case Rv::TouchPhase::Canceled: _pressedFinger = -1; break;
        default: break;
    }
}
