#pragma once
// The physics world of one Runtime, stepped by the frame loop after every FixedUpdate. It is
// created on first use and owned by the runtime; its simulation is hidden behind PhysicsWorldImpl.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"

namespace Rv {

struct PhysicsWorldImpl;

class PhysicsWorld final : public IFrameSystem {
public:
    [[nodiscard]] int Order() const noexcept override { return FrameOrder::Physics; }
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the current runtime, created and registered on first use.
    [[nodiscard]] static PhysicsWorld& Get();
    /// The world of the current runtime if it exists (no runtime, or none made yet: nullptr).
    [[nodiscard]] static PhysicsWorld* Find() noexcept;

    [[nodiscard]] glm::vec3 Gravity() const noexcept;
    void SetGravity(const glm::vec3& gravity);
    /// Physics steps run so far.
    [[nodiscard]] int64_t StepCount() const noexcept;

    void OnPhysicsStep(float dt) override;

    [[nodiscard]] PhysicsWorldImpl& Impl() noexcept { return *_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace Rv
