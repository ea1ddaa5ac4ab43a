/*
 * Switches the highlighted parts of a rover's hotspots on and off and finds a hotspot by its id.
 */
#include "experiences/rovers_overview/RoverSpots.h"

#include "engine/core/GameObject.h"
#include "ui/highlight/MaterialHighlight.h"

namespace Tenvar {

namespace {

void Show(MaterialHighlight* h) {
    if (!h) return;
    h->GetGameObject().SetActive(true);
    h->EnablePulseHighlight();
}

void Hide(MaterialHighlight* h) {
    if (!h) return;
    // The pulse stops while the object is still active, the reverse of the order in Show.
    h->DisablePulseHighlight();
    h->GetGameObject().SetActive(false);
}

}  // namespace

void RoverSpot::ShowPart() const {
    Show(partHighlight.Get());
    for (const Rv::Ref<MaterialHighlight>& h : partHighlights) Show(h.Get());
}

void RoverSpot::HidePart() const {
    Hide(partHighlight.Get());
    for (const Rv::Ref<MaterialHighlight>& h : partHighlights) Hide(h.Get());
}

void RoverSpots::Initialize(MachineController& owner) {
    _owner = &owner;
    for (const RoverSpot& s : _spots) s.HidePart();
}

// With three spots, ids 0 to 2 give their own entry, while -1 and 3 both give the first.
const RoverSpot* RoverSpots::GetSpot(int id) const noexcept {
    if (_spots.empty()) return nullptr;
    if (id < 0 || id >= static_cast<int>(_spots.size())) return &_spots.front();
    return &_spots[static_cast<size_t>(id)];
}

}  // namespace Tenvar
