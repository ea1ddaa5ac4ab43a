#pragma once
// A small lander over test ground: one box body with the flight model and its predictor, built
// the way a scene would be (every field set before the components wake up).
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "experiences/lander/LanderController.h"
#include "experiences/lander/TrajectoryRenderer.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {

inline constexpr int kGroundLayer = 8;

class LanderFixture : public Rv::Testing::EngineFixture {
protected:
    /// A static box whose top face lies at `top`, tagged as ground unless told otherwise.
    Rv::GameObject& Ground(Rv::Vector3 centre, Rv::Vector3 size, bool finish = true,
                           Rv::Quaternion rotation = Rv::QuaternionIdentity) {
        Rv::GameObject& go = Make("Ground");
        go.SetLayer(kGroundLayer);
        if (finish) go.SetTag(LanderController::GroundTag);
        go.GetTransform().SetPosition(centre);
        go.GetTransform().SetRotation(rotation);
        go.AddComponent<Rv::BoxCollider>([&](Rv::BoxCollider& b) { b.size = size; });
        return go;
    }

    /// A 0.2-unit box lander at `position`, with the predictor looking for `kGroundLayer`.
    LanderController& Lander(const LanderConfig& config, Rv::Vector3 position = {0.0f, 0.5f, 0.0f},
                             Rv::Quaternion rotation = Rv::QuaternionIdentity) {
        Rv::Runtime::BuildScope scope;
        Rv::GameObject& go = Make("Lander");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetRotation(rotation);
        go.AddComponent<Rv::BoxCollider>([](Rv::BoxCollider& b) { b.size = {0.2f, 0.2f, 0.2f}; });
        auto* lander = go.AddComponent<LanderController>([&](LanderController& c) {
            c._landerConfig = std::make_shared<const LanderConfig>(config);
        });
        go.AddComponent<Rv::LineRenderer>();
        auto* trajectory = go.AddComponent<TrajectoryRenderer>([](TrajectoryRenderer& t) {
            t.intersectionsNumber = 20;
            t.distance = 2.0f;
            t.terrainMask = 1 << kGroundLayer;
        });
        lander->_trajectoryRenderer = trajectory;
        return *lander;
    }

    [[nodiscard]] int64_t Steps() { return Rv::PhysicsWorld::Get().StepCount(); }

    /// Frames until `done` holds or `seconds` have passed; true when it held.
    template <class F>
    bool RunUntil(F&& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace Tenvar::Testing
