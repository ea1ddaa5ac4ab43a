#pragma once

// The recorder the game tests hand their levels: switched on and off by the test, its share
// completing when the test says.

#include "engine/core/Event.h"
#include "experiences/orbit/ISkyreachRecorder.h"

namespace Tenvar::Testing {

class FakeRecorder final : public ISkyreachRecorder {
public:
    bool recording = false;
    Rv::Event<> shareComplete;
    [[nodiscard]] bool IsRecordingOrSharing() const override { return recording; }
    [[nodiscard]] Rv::Event<>& OnShareComplete() override { return shareComplete; }
};

}  // namespace Tenvar::Testing
