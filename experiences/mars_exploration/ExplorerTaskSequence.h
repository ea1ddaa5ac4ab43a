#pragma once
// What a tap task can run besides its own timer: a piece of the rover's work (a science sequence)
// that starts, reports its progress from 0 to 1 and calls its completion once per start.
#include <functional>

namespace Tenvar {

class IExplorerTaskSequence {
public:
    virtual ~IExplorerTaskSequence() = default;
    virtual void StartAnimation(std::function<void()> onComplete) = 0;
    [[nodiscard]] virtual float InteractionProgress() const = 0;
    virtual void SetSpeed(float) {}
};

}  // namespace Tenvar
