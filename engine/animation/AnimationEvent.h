#pragma once
// Named calls that clips make at given times, and the components that answer them. A component
// opts in by deriving from AnimationEventReceiver and registering a handler per function name;
// every receiver on the animated object is offered each event.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Rv {

struct AnimationEvent {
    float time = 0.0f;  ///< seconds into the clip
    std::string functionName{};
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter{};
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    /// Calls every handler registered under the event's name; false when there is none.
    bool ReceiveAnimationEvent(const AnimationEvent& event);

protected:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;

    // Handlers usually capture `this`; they live exactly as long as the receiver.
    void RegisterAnimationEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler);
    void RegisterAnimationEvent(std::string functionName, std::function<void()> handler);
    void RegisterAnimationEventInt(std::string functionName, std::function<void(int)> handler);
    void RegisterAnimationEventFloat(std::string functionName, std::function<void(float)> handler);
    void RegisterAnimationEventString(std::string functionName, std::function<void(const std::string&)> handler);

private:
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> _handlers{};
};

}  // namespace Rv
