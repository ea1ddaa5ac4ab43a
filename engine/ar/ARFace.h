#pragma once
// A tracked face: each frame its object takes the simulated face's pose in front of the first
// rig's camera, so content attached below it sits on the face. With `keyControl` the arrow keys
// move the face across the view and Z / X turn it, for a desktop run or a script.
#include "engine/core/Component.h"

namespace Rv {

class ARFace final : public Component {
public:
    bool keyControl = true;
    float moveSpeed = 0.15f;  ///< metres per second
    float turnSpeed = 60.0f;  ///< degrees per second
    /// How far the face may move from the view's centre line, metres.
    float moveRange = 0.12f;

protected:
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Rv
