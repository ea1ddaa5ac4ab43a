#pragma once
// What a backend provides to the frame loop. The headless backend is deterministic; a desktop
// backend fills the same interface.
namespace Rv {

class InputState;

class IPlatform {
public:
    virtual ~IPlatform() = default;
    /// Unscaled seconds the coming frame covers.
    [[nodiscard]] virtual float NextFrameDuration() = 0;
    /// Moves this frame's touches, keys and sensor readings into `input`.
    virtual void PollInput(InputState& input) = 0;
    virtual void Render() {}
};

}  // namespace Rv
