#pragma once
// What the orbit level needs of the screen recorder: whether a recording is running or being
// shared, and the moment its share completes. Without one nothing records and no outcome waits.
#include "engine/core/Event.h"

namespace Tenvar {

class ISkyreachRecorder {
public:
    virtual ~ISkyreachRecorder() = default;
    [[nodiscard]] virtual bool IsRecordingOrSharing() const = 0;
    [[nodiscard]] virtual Rv::Event<>& OnShareComplete() = 0;
};

}  // namespace Tenvar
