#pragma once
// The shipped orbit stage under a root object, with the craft initialised and launched as the
// level does once the scene is placed, and recorders for the craft's events.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "experiences/orbit/GravitySource.h"
#include "experiences/orbit/MoonBehaviour.h"
#include "experiences/orbit/OrbitWorld.h"
#include "experiences/orbit/SatelliteControler.h"
#include "experiences/orbit/SatelliteSegmentBehaviour.h"
#include "experiences/orbit/SatelliteView.h"
#include "experiences/orbit/VictoryAreaBehaviour.h"
#include "tests/support/EngineFixture.h"

namespace Tenvar::Testing {

class OrbitFixture : public Rv::Testing::EngineFixture {
protected:
    OrbitFixture() {
        world = BuildOrbitWorld(Make("OrbitStage"));
        view().onSatelliteDestoryed.Subscribe([this](int cause) { destroyed.push_back(cause); });
        view().onStageSeparationDone.Subscribe([this] { ++separations; });
        view().onFuelRunOut.Subscribe([this] { ++fuelRunOuts; });
        world.moon->onMoonFullOrbitDone.Subscribe([this] { ++fullOrbits; });
    }

    /// What the level does when the scene is placed.
    void Launch() {
        view().InitialiseSatellite();
        view().RestartSatellite();
    }

    SatelliteView& view() { return *world.satellite; }
    SatelliteControler& craft() { return *world.controler; }
    Rv::Rigidbody& body() { return *craft().Body(); }
    [[nodiscard]] Rv::Vector3 Position() { return view().Position(); }
    [[nodiscard]] float Speed() { return glm::length(body().Velocity()); }
    [[nodiscard]] float DistanceTo(const GravitySource& source) {
        return glm::distance(Position(), source.GetTransform().Position());
    }

    OrbitWorld world;
    std::vector<int> destroyed;
    int separations = 0;
    int fuelRunOuts = 0;
    int fullOrbits = 0;
};

}  // namespace Tenvar::Testing
