/*
 * Relays the target ring's full-orbit event as the Moon's own while enabled, and hands a restart
 * on to the ring.
 */
#include "experiences/orbit/MoonBehaviour.h"

#include "experiences/orbit/VictoryAreaBehaviour.h"

namespace Tenvar {

void MoonBehaviour::OnEnable() {
    if (VictoryAreaBehaviour* area = _victoryArea.Get())
        _fullOrbitConnection = area->onFullOrbitDone.Subscribe([this] { onMoonFullOrbitDone.Raise(); });
}

void MoonBehaviour::OnDisable() {
    // OnEnable subscribes anew when the component comes back.
    _fullOrbitConnection.Disconnect();
}

void MoonBehaviour::Restart() {
    if (VictoryAreaBehaviour* area = _victoryArea.Get()) area->Restart();
}

}  // namespace Tenvar
