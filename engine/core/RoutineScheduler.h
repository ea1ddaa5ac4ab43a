#pragma once
// Owns every running routine and resumes them at their waits. Internal to the engine: game code
// starts and stops routines through Component.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace Rv {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current() noexcept { return s_current; }

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle) noexcept;
    void StopAll(Component& owner) noexcept;
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const noexcept;
    [[nodiscard]] size_t RunningCount() const noexcept { return _running; }

    // Frame phases.
    void ResumeFrameWaits();   ///< next frame, seconds, real seconds, conditions
    void ResumeFixedWaits();   ///< after each physics step
    void ResumeEndOfFrame();   ///< after rendering

    /// Called from a suspending routine.
    void Register(uint32_t slot, YieldInstruction instruction);

private:
    struct Slot {
        Routine::Handle h;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t prevOfOwner = UINT32_MAX;
        uint32_t nextOfOwner = UINT32_MAX;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    struct Wait {
        uint32_t slot;
        uint32_t generation;
        YieldInstruction::Kind kind;
        int64_t frame;     // frame it was registered in
        double wakeTime;   // for seconds waits
        std::shared_ptr<CustomYieldInstruction> condition;
    };

    void Resume(uint32_t slot);
    void Free(uint32_t slot) noexcept;
    [[nodiscard]] bool Ready(const Wait& w) const;
    void Unlink(uint32_t slot) noexcept;

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<Wait> _frameWaits, _fixedWaits, _endWaits, _scratch;
    size_t _running = 0;
    static RoutineScheduler* s_current;
};

}  // namespace Rv
