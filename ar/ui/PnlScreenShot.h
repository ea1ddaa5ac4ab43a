#pragma once
// A panel whose button asks for a screenshot: both entry points raise the same event.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PnlScreenShot final : public Rv::Component {
public:
    Rv::Event<> onScreenShot;

    void MakeScreenShot() { onScreenShot.Raise(); }
    void DispatchOnScreenShot() { onScreenShot.Raise(); }
};
