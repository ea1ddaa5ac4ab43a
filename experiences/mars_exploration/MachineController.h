#pragma once
// The base of the two vehicles the user drives: whether it takes the user's input, initialized
// lazily on the first change of that; and the interface of the vehicle's parts.
#include "engine/core/Component.h"

namespace Tenvar {

class MachineController : public Rv::Component {
public:
    [[nodiscard]] bool IsControlEnabled() const noexcept { return _controlEnabled; }
    [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }

    virtual void Initialize() { _isInitialized = true; }
    /// Initializes first when that has not happened yet.
    virtual void SetControlEnabled(bool val) {
        if (!_isInitialized) Initialize();
        _controlEnabled = val;
    }
    [[nodiscard]] virtual bool IsAbleToControl() const { return true; }

private:
    bool _controlEnabled = false;
    bool _isInitialized = false;
};

/// A part of a vehicle (movement, audio, animator, camera device...), initialized by its owner.
class IMachineComponent {
public:
    virtual ~IMachineComponent() = default;
    [[nodiscard]] virtual MachineController* Owner() const = 0;
    virtual void Initialize(MachineController& owner) = 0;
};

}  // namespace Tenvar
