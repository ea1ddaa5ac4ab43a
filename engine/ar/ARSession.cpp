/*
 * Reports session changes to the AR world; asking for the state never creates that world.
 */
#include "engine/ar/ARSession.h"

#include "engine/ar/ARWorld.h"

namespace Rv {

ARSessionState ARSession::State() {
    Runtime* rt = Runtime::Current();
    const ARWorld* w = rt ? rt->FindSystem<ARWorld>() : nullptr;
    return w ? w->SessionState() : ARSessionState::None;
}

void ARSession::OnEnable() { ARWorld::Get().Register(*this); }

void ARSession::OnDisable() {
    // During shutdown there may be no current runtime, which Get() requires.
    if (Runtime::Current()) ARWorld::Get().OnSessionDisabled(*this);
}

}  // namespace Rv
