#pragma once
// Keeps the scene's listener where this object is, so positional sounds are heard from here
// (an AR camera, say).
#include "engine/core/Component.h"

namespace Tenvar {

class SnapAudioListener final : public Rv::Component {
protected:
    void LateUpdate() override;
};

}  // namespace Tenvar
